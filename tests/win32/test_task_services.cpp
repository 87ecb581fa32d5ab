#include <doctest/doctest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "ModalScript.h"
#include "WinTestSupport.h"
#include "core/SettingsStore.h"
#include "core/TaskOutcome.h"
#include "platform/TextConv.h"
#include "platform/TextRules.h"
#include "platform/WinHandles.h"
#include "tasks/StartedProcess.h"
#include "tasks/ToolJobNotice.h"
#include "tasks/ToolRun.h"
#include "tasks/basFileExist.h"
#include "tasks/basGetFolder.h"
#include "tasks/basGetOSVersion.h"
#include "tasks/basWaitProcessExit.h"

using namespace dttest;

namespace {

// The tool stand-in in a folder of its own, with its options in this
// process's environment (which the programs it starts inherit): how long it
// works (-1: for ever), whether it first starts a copy of itself that never
// ends, its exit code. Its journal gives the ids of the processes it had;
// whatever of them still runs when the test ends is ended, so that a failing
// test leaves nothing behind.
class StandinTool {
public:
    explicit StandinTool(int seconds, bool endlessChild = false, int exitCode = 0) {
        REQUIRE(CopyFileW(dt::Widen(DT_STANDIN_TOOL).c_str(), dt::Widen(program_).c_str(), FALSE));
        SetOption(L"DT_STANDIN_JOURNAL", dt::Widen(journal_));
        SetOption(L"DT_STANDIN_SECONDS", std::to_wstring(seconds));
        SetOption(L"DT_STANDIN_CHILD", endlessChild ? L"1" : L"");
        SetOption(L"DT_STANDIN_EXIT", std::to_wstring(exitCode));
    }
    ~StandinTool() {
        for (const DWORD id : ProcessIds()) {
            const dt::UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, id));
            if (process) TerminateProcess(process.get(), 1);
        }
        for (const auto& [name, value] : saved_) SetEnvironmentVariableW(name.c_str(), value.empty() ? nullptr : value.c_str());
    }
    StandinTool(const StandinTool&) = delete;
    StandinTool& operator=(const StandinTool&) = delete;

    std::string CommandLine() const { return program_ + " /x"; }
    // "cmdline=...", "pid=N", "child=N", "end": what it recorded, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (std::string line : dt::SplitText(ReadFileBytes(journal_), '\n')) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const size_t blank = line.find(' ');
            if (blank != std::string::npos) events.push_back(line.substr(blank + 1));
        }
        return events;
    }
    // The tool's own process id, then its child's (each told by the tool and
    // by the child itself: each id once).
    std::vector<DWORD> ProcessIds() const {
        std::vector<DWORD> ids;
        for (const std::string& event : Events())
            for (const std::string key : {"pid=", "child="})
                if (event.rfind(key, 0) == 0) {
                    const DWORD id = std::stoul(event.substr(key.size()));
                    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
                }
        return ids;
    }

private:
    void SetOption(const wchar_t* name, const std::wstring& value) {
        wchar_t old[1024] = L"";
        const DWORD n = GetEnvironmentVariableW(name, old, 1024);
        saved_.emplace_back(name, n > 0 && n < 1024 ? std::wstring(old, n) : std::wstring());
        SetEnvironmentVariableW(name, value.empty() ? nullptr : value.c_str());
    }
    std::string folder_ = MakeTempFolder();
    std::string program_ = folder_ + "\\tool.exe";
    std::string journal_ = folder_ + "\\journal.txt";
    std::vector<std::pair<std::wstring, std::wstring>> saved_;
};

// Seen from outside, by process id: still running, or gone (within waitMs).
bool Running(DWORD id) {
    const dt::UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, id));
    return process && WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}
bool Gone(DWORD id, DWORD waitMs) {
    const dt::UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, id));
    return !process || WaitForSingleObject(process.get(), waitMs) == WAIT_OBJECT_0;
}

}  // namespace

TEST_CASE("WaitProcessExit: a program that cannot be started gives false at once") {
    CHECK_FALSE(dt::WaitProcessExit("dt-no-such-program-here.exe"));
    CHECK_FALSE(dt::WaitProcessExit("C:\\no such folder\\tool.exe /x"));
    CHECK_FALSE(dt::WaitProcessExit(""));
}

TEST_CASE("WaitProcessExit: a program that ends with exit code 259 ends the wait") {
    CHECK(dt::WaitProcessExit("cmd.exe /c exit 259"));
}

TEST_CASE("WaitProcessExit: messages and timers are served while waiting; a quit is kept for later") {
    // The batch file ends only once the flag file exists, and only the timer
    // creates it: the wait returns only if it dispatched the timer's messages.
    // It gives up after about 30 s and then leaves no "seen" file.
    const std::string folder = MakeTempFolder();
    const std::string batch = folder + "\\wait.bat";
    WriteFileBytes(batch,
                   "@echo off\r\n"
                   "for /l %%i in (1,1,30) do (\r\n"
                   "  if exist \"%~dp0flag\" goto seen\r\n"
                   "  ping -n 2 127.0.0.1 >nul\r\n"
                   ")\r\n"
                   "exit 1\r\n"
                   ":seen\r\n"
                   "echo seen>\"%~dp0seen\"\r\n");
    // While the wait runs: first post a quit, then create the flag file.
    ModalScript script({
        [] {
            PostQuitMessage(7);
            return true;
        },
        [&folder] {
            WriteFileBytes(folder + "\\flag", "x");
            return true;
        },
    });

    CHECK(dt::WaitProcessExit("cmd.exe /c \"" + batch + "\""));
    CHECK(script.Done());  // the quit did not end the wait early
    CHECK(ReadFileBytes(folder + "\\seen").substr(0, 4) == "seen");
    WPARAM code = 0;
    REQUIRE(TakeQuit(code));
    CHECK(code == 7);
    CHECK_FALSE(TakeQuit(code));  // posted back once, not once per round
}

TEST_CASE("StartProcessAndWait: at the time limit the tool and every program it started are ended") {
    struct Case {
        std::string what;
        bool endlessChild;
        size_t processes;
    };
    const Case cases[] = {{"a tool that never ends", false, 1}, {"a tool whose child never ends", true, 2}};
    for (const Case& c : cases) {
        CAPTURE(c.what);
        StandinTool tool(-1, c.endlessChild);
        int limitsReached = 0;
        std::vector<bool> runningAtLimit;
        const dt::ProcessOutcome outcome = dt::StartProcessAndWait(tool.CommandLine(), 3000, [&] {
            ++limitsReached;
            for (const DWORD id : tool.ProcessIds()) runningAtLimit.push_back(Running(id));
        });
        CHECK(outcome.What == dt::ProcessOutcome::TimeLimit);
        CHECK(limitsReached == 1);
        CHECK(runningAtLimit == std::vector<bool>(c.processes, true));
        const std::vector<DWORD> ids = tool.ProcessIds();
        REQUIRE(ids.size() == c.processes);
        for (const DWORD id : ids) {
            CAPTURE(id);
            CHECK(Gone(id, 5000));
        }
    }
}

TEST_CASE("RunTool under a time limit: the limit's line and outcome when it passes; nothing changes when it does not") {
    LogCapture log;
    struct Case {
        std::string what;
        int seconds;
        int exitCode;
        uint32_t limitMs;
        const char* problem;  // the line after the start line, before the command line
        dt::TaskOutcome outcome;
    };
    const Case cases[] = {
        {"limit passes", -1, 0, 2000, "時間制限(1分)を超えたため終了します:", {dt::TaskOutcome::TimeLimit, 0}},
        {"ends with an error first", 1, 3, 30000, "エラーで終了しました(終了コード3):", {dt::TaskOutcome::ErrorExit, 3}},
        {"ends well first", 1, 0, 30000, nullptr, {dt::TaskOutcome::Success, 0}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        StandinTool tool(c.seconds, false, c.exitCode);
        log.Lines.clear();
        dttest::WallClockRun run;
        const dt::TaskOutcome reported = dt::RunTool(run, tool.CommandLine(), {1, c.limitMs});
        std::vector<std::string> expected{"起動:" + tool.CommandLine()};
        if (c.problem) expected.push_back(c.problem + tool.CommandLine());
        CHECK(log.Lines == expected);
        CHECK(reported.What == c.outcome.What);
        CHECK(reported.Code == c.outcome.Code);
        for (const DWORD id : tool.ProcessIds()) CHECK(Gone(id, 5000));
    }
}

TEST_CASE("TaskTimeLimit absent or 0: the tool is waited for to its end, as without a limit") {
    auto store = std::make_shared<dt::MemorySettingsStore>();
    const auto storeSeam = dt::SettingsStoreSeam.Override(store);
    LogCapture log;
    for (const char* stored : {static_cast<const char*>(nullptr), "0"}) {
        CAPTURE(stored ? stored : "<absent>");
        if (stored) store->Write("Dusktender", "Settings", "TaskTimeLimit", stored);
        dttest::WallClockRun run;
        CHECK(dt::TaskTimeLimit(run).Milliseconds == dt::NoTimeLimit);
        StandinTool tool(3);
        log.Lines.clear();
        CHECK(dt::RunTool(run, tool.CommandLine()).What == dt::TaskOutcome::Success);
        const std::vector<std::string> events = tool.Events();
        REQUIRE(!events.empty());
        CHECK(events.back() == "end");  // it worked its three seconds to the end
        CHECK(log.Lines == std::vector<std::string>{"起動:" + tool.CommandLine()});
    }
    // Minutes set: the whole minutes as the wait.
    store->Write("Dusktender", "Settings", "TaskTimeLimit", "2");
    dttest::WallClockRun run;
    CHECK(dt::TaskTimeLimit(run).Minutes == 2);
    CHECK(dt::TaskTimeLimit(run).Milliseconds == 120000);
    // The whole run's limit, when it comes first, is the tool's.
    dttest::WallClockRun limited(dt::RunDeadline(GetTickCount() - 30'000, 1));
    const dt::ToolTimeLimit bounded = dt::TaskTimeLimit(limited);
    CHECK(bounded.WholeRun);
    CHECK(bounded.Milliseconds <= 30'000);
    CHECK(bounded.Milliseconds > 20'000);
}

TEST_CASE("FileExist: files and folders exist, missing paths do not") {
    const std::string folder = MakeTempFolder();
    WriteFileBytes(folder + "\\ツール.exe", "MZ");
    CHECK(dt::FileExist(folder + "\\ツール.exe"));
    CHECK(dt::FileExist(folder));
    CHECK(dt::FileExist(folder + "\\"));
    CHECK_FALSE(dt::FileExist(folder + "\\missing.exe"));
    CHECK_FALSE(dt::FileExist(folder + "\\missing\\ツール.exe"));
    CHECK_FALSE(dt::FileExist(""));
}

TEST_CASE("Windows and System folders end in one backslash and hold the system's tools") {
    const std::string windows = dt::GetWindowsFolder();
    const std::string system = dt::GetSystemFolder();
    for (const std::string& folder : {windows, system}) {
        CAPTURE(folder);
        REQUIRE(folder.size() > 3);
        CHECK(folder[1] == ':');
        CHECK(folder.back() == '\\');
        CHECK(folder[folder.size() - 2] != '\\');
    }
    CHECK(dt::FileExist(dt::JoinPath(system, "cmd.exe")));
    CHECK(dt::FileExist(dt::JoinPath(windows, "notepad.exe")));
    CHECK(dt::EqualsIgnoreCase(system.substr(0, windows.size()), windows));
}

TEST_CASE("GetOSVersion reads the running system: an NT-family code here") {
    // Wine's prefix runs as an NT-family Windows; which release depends on
    // its settings.
    const int16_t code = dt::GetOSVersion();
    CHECK(code >= dt::OsWinNT);
    CHECK(code <= dt::OsWinNTLater);
}

namespace {

// The system's calls, with the refusals of a program that runs in a job
// which allows neither breaking away nor a job of the tool's own (Task
// Scheduler's before Windows 8), or passed through as they are.
struct JobCalls : dt::ProcessStartCalls {
    bool refuse = true;
    std::vector<DWORD> creations;  // the flags of each CreateProcess
    std::vector<DWORD> errors;     // and what each gave: 0 for a process
    int assignments = 0;
    bool Create(wchar_t* commandLine, DWORD flags, const wchar_t* folder, STARTUPINFOW& startup,
                PROCESS_INFORMATION& info) override {
        creations.push_back(flags);
        if (refuse && (flags & CREATE_BREAKAWAY_FROM_JOB)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        const bool created = ProcessStartCalls::Create(commandLine, flags, folder, startup, info);
        const DWORD error = created ? 0 : GetLastError();
        errors.push_back(error);
        SetLastError(error);
        return created;
    }
    bool AssignToJob(HANDLE job, HANDLE process) override {
        ++assignments;
        if (!refuse) return ProcessStartCalls::AssignToJob(job, process);
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
};

}  // namespace

TEST_CASE("tools where the program runs in a job: out of it where it allows, and ended with what they started "
          "where nothing can hold them in a job") {
    LogCapture log;
    dt::ResetToolWithoutJobNotice();
    auto calls = std::make_shared<JobCalls>();
    const auto seam = dt::ProcessStartCallsSeam.Override(calls);
    const std::string withoutJob =
        "ツールを専用のジョブに入れられません(エラー5):時間制限ではツールとそれが起動したプロセスを個別に終了します";
    SUBCASE("breaking away and a job of its own refused: started inside, its child still ended at the limit") {
        StandinTool tool(-1, true);
        const dt::ProcessOutcome outcome = dt::StartProcessAndWait(tool.CommandLine(), 3000);
        CHECK(outcome.What == dt::ProcessOutcome::TimeLimit);
        CHECK(calls->creations ==
              std::vector<DWORD>{CREATE_SUSPENDED | CREATE_BREAKAWAY_FROM_JOB, CREATE_SUSPENDED});
        const std::vector<DWORD> ids = tool.ProcessIds();
        REQUIRE(ids.size() == 2);  // the tool and its endless child
        for (const DWORD id : ids) {
            CAPTURE(id);
            CHECK(Gone(id, 5000));
        }
        // Said once: the next tool of the run starts the same way without a word.
        StandinTool next(0);
        CHECK(dt::StartProcessAndWait(next.CommandLine(), 30000).What == dt::ProcessOutcome::Ended);
        CHECK(log.Lines == std::vector<std::string>{withoutJob});
    }
    SUBCASE("nothing refused (no job around the program here): one start, breaking away, in a job of its own") {
        calls->refuse = false;
        dt::StartedProcess started;
        StandinTool tool(-1);
        REQUIRE(started.Start(tool.CommandLine()));
        CHECK(calls->creations == std::vector<DWORD>{CREATE_SUSPENDED | CREATE_BREAKAWAY_FROM_JOB});
        CHECK(started.InJob());
        CHECK(started.EndAll());
        CHECK(log.Lines.empty());
    }
}

// Run by the case below in a process of its own that is already in a job
// which lets nothing break away (skipped in a run of the whole suite).
TEST_CASE("tools started from inside a job that lets nothing break away" * doctest::skip()) {
    LogCapture log;
    dt::ResetToolWithoutJobNotice();
    auto calls = std::make_shared<JobCalls>();
    calls->refuse = false;  // the system's own answers
    const auto seam = dt::ProcessStartCallsSeam.Override(calls);
    BOOL inJob = FALSE;
    REQUIRE(IsProcessInJob(GetCurrentProcess(), nullptr, &inJob));
    REQUIRE(inJob);
    StandinTool tool(-1, true);
    CHECK(dt::StartProcessAndWait(tool.CommandLine(), 3000).What == dt::ProcessOutcome::TimeLimit);
    // Refused with "access denied", then started inside the program's job.
    CHECK(calls->creations == std::vector<DWORD>{CREATE_SUSPENDED | CREATE_BREAKAWAY_FROM_JOB, CREATE_SUSPENDED});
    CHECK(calls->errors == std::vector<DWORD>{ERROR_ACCESS_DENIED, 0});
    const std::vector<DWORD> ids = tool.ProcessIds();
    REQUIRE(ids.size() == 2);
    for (const DWORD id : ids) CHECK(Gone(id, 5000));
    // Wine, like Windows 8 and later, lets a process in a job go into a second one.
    CHECK(log.Lines.empty());
}

TEST_CASE("tools where the program itself runs in a job that lets nothing break away: started inside it, and "
          "still ended with what they started (the system's own refusal)") {
    const dt::UniqueHandle job(CreateJobObjectW(nullptr, nullptr));  // no JOB_OBJECT_LIMIT_BREAKAWAY_OK
    REQUIRE(job);
    wchar_t self[MAX_PATH] = L"";
    REQUIRE(GetModuleFileNameW(nullptr, self, MAX_PATH));
    // doctest also ends with 0 when its filter matches no case: its report says how many ran.
    const std::string report = MakeTempFolder() + "\\report.txt";
    std::wstring line = std::wstring(L"\"") + self +
                        L"\" --no-skip --no-intro --no-colors --out=\"" + dt::Widen(report) +
                        L"\" -tc=\"tools started from inside a job that lets nothing break away\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    REQUIRE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                           &info));
    const dt::UniqueHandle process(info.hProcess);
    const dt::UniqueHandle thread(info.hThread);
    REQUIRE(AssignProcessToJobObject(job.get(), process.get()));
    ResumeThread(thread.get());
    REQUIRE(WaitForSingleObject(process.get(), 60000) == WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.get(), &code);
    const std::string text = ReadFileBytes(report);
    INFO("the child's report:\n" << text);
    CHECK(code == 0);
    const size_t summary = text.find("test cases:");
    REQUIRE(summary != std::string::npos);
    unsigned ran = 0, passed = 0;
    CHECK(sscanf(text.c_str() + summary, "test cases: %u | %u passed", &ran, &passed) == 2);
    CHECK(ran == 1);
    CHECK(passed == 1);
}
