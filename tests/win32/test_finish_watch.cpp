// After the finish action asked for the session's end: the program stays
// until it comes; cancelled or not come, the log says so with the other
// programs' windows, and the action is asked for again. The session's end
// goes through the system seam: Wine ends every process of the prefix, or
// tells only the refusing window.
#include <doctest/doctest.h>

#include "MainWindowFixture.h"
#include "core/SessionEnd.h"
#include "platform/MessagePump.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"

using namespace dttest;
using dt::frmMain;
using dt::SessionEndResult;

namespace {

struct ProcessWindow {
    DWORD process;
    HWND found = nullptr;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<ProcessWindow*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->process && IsWindowVisible(window) && GetWindowTextLengthW(window) > 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Another program with a window of its own, for as long as the test lasts.
struct OtherProgram {
    dt::UniqueHandle process;
    std::string title;
    OtherProgram() {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        wchar_t command[] = L"notepad.exe";
        REQUIRE(CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
        CloseHandle(info.hThread);
        process.reset(info.hProcess);
        ProcessWindow search{info.dwProcessId};
        dt::PumpUntil([&] { return !EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search)) && search.found; },
                      50, 30000);
        REQUIRE(search.found);
        title = dt::GetWindowTextUtf8(search.found);
    }
    ~OtherProgram() {
        TerminateProcess(process.get(), 0);
        WaitForSingleObject(process.get(), 10000);
    }
};

std::vector<std::string> From(const std::vector<std::string>& lines, const std::string& first) {
    auto it = std::find(lines.begin(), lines.end(), first);
    return {it, lines.end()};
}

}  // namespace

TEST_CASE("finish action: a session's end cancelled or not come is logged with the windows open, and asked again") {
    const OtherProgram other;
    MainFixture f;
    f.Add("A", true, 0, true);
    dt::FinishWatch = {1, 1, 3};  // what is two and five minutes to the program
    f.system->SessionEnds = {SessionEndResult::Cancelled, SessionEndResult::NotEnded, SessionEndResult::Cancelled,
                             SessionEndResult::NotEnded};
    f.Load();
    f.Click(frmMain::IdCmdRun);
    CHECK(f.Count("exit 25") == 4);  // the first try and three more
    const std::vector<std::string> lines = From(f.log.Lines, "終了タスク実行");
    // The finish line, four refusals with their windows, three retries, the last state, the run's four last lines.
    REQUIRE(lines.size() == 17);
    std::vector<std::string> cancelled, windows, retries;
    for (const std::string& line : lines) {
        if (line == "終了動作が取り消されました:シャットダウン") cancelled.push_back(line);
        if (line.rfind("開いているウィンドウ:", 0) == 0) windows.push_back(line);
        if (line.rfind("終了動作を再試行します(", 0) == 0) retries.push_back(line);
    }
    CHECK(cancelled.size() == 4);
    REQUIRE(windows.size() == 4);
    CHECK(windows[0].find(other.title) != std::string::npos);
    CHECK(windows[0].find("Dusktender") == std::string::npos);  // its own window is not among them
    CHECK(retries == std::vector<std::string>{"終了動作を再試行します(1/3)", "終了動作を再試行します(2/3)",
                                              "終了動作を再試行します(3/3)"});
    CHECK(std::vector<std::string>(lines.end() - 7, lines.end() - 4) ==
          std::vector<std::string>{"終了動作が取り消されました:シャットダウン", windows[3],
                                   "終了動作を行えませんでした:シャットダウン"});
    CHECK(lines[lines.size() - 4] == "全タスク完了");  // then the run goes on to its end
}

TEST_CASE("finish action: the session ending at the second try ends the tries; standby and a refused call are not watched") {
    SUBCASE("ends at the second try") {
        MainFixture f;
        f.Add("A", true, 0, true);
        f.store->Write("Dusktender", "Settings", "FinishAction", "2");
        dt::FinishWatch = {1, 1, 3};
        f.system->SessionEnds = {SessionEndResult::Cancelled};
        f.Load();
        f.Click(frmMain::IdCmdRun);
        CHECK(f.Count("exit 16") == 2);
        CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), "終了動作が取り消されました:ログオフ") == 1);
        CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), "終了動作を再試行します(1/3)") == 1);
        CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), "終了動作を行えませんでした:ログオフ") == 0);
    }
    SUBCASE("a call the system refuses is not waited on") {
        MainFixture f;
        f.Add("A", true, 0, true);
        f.system->Refusal = 1314;
        f.Load();
        f.Click(frmMain::IdCmdRun);
        CHECK(f.system->SessionWaits == 0);
        CHECK(f.Count("exit 25") == 1);
    }
}

TEST_CASE("finish action: no retry for a user who is back at the machine; each retry after the countdown otherwise") {
    struct Case {
        const char* what;
        std::vector<uint32_t> inputs;  // the last input at the refusal, then at the retry
        bool pressCancel;
        const char* line;
        int exits;
    };
    const Case cases[] = {
        {"keyboard or mouse used since the refusal", {1000, 1500}, false,
         "利用者の操作があったため、終了動作を再試行しません", 1},
        {"キャンセル pressed while the retry waits", {1000}, true, "キャンセルされたため、終了動作を再試行しません", 1},
        {"nobody there: the retry comes", {1000}, false, "終了動作を再試行します(1/3)", 2},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        MainFixture f;
        f.Add("A", true, 0, true);
        f.store->Write("Dusktender", "Settings", "AutoEnd", "True");
        dt::FinishWatch = {1, 300, 3};
        f.system->SessionEnds = {SessionEndResult::Cancelled};
        f.system->InputTicks = c.inputs;
        frmMain& main = f.Load();
        if (c.pressCancel)
            f.system->OnCall = [&] {
                if (f.system->Journal.back() == "exit 25") PostMessageW(main.Handle(), WM_COMMAND, frmMain::IdCmdCancel, 0);
            };
        f.Click(frmMain::IdCmdRun);
        CHECK(f.Count("exit 25") == c.exits);
        CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), c.line) == 1);
        // The user who stopped it keeps the program; an unattended night ends it as asked.
        CHECK(f.unloads == (c.pressCancel ? 0 : 1));
    }
}

TEST_CASE("the real system: the wait for the session's end hears the main window's WM_ENDSESSION, or times out") {
    MainFixture f;
    frmMain& main = f.Load();
    const auto realSystem = dt::SystemActionsSeam.Override(nullptr);
    dt::ResetSessionEnd();
    CHECK(dt::System().WaitForSessionEnd(50) == SessionEndResult::NotEnded);
    PostMessageW(main.Handle(), WM_ENDSESSION, FALSE, 0);
    CHECK(dt::System().WaitForSessionEnd(10000) == SessionEndResult::Cancelled);
    CHECK(f.unloads == 0);  // a cancelled end leaves the window as it was
    dt::ResetSessionEnd();
    PostMessageW(main.Handle(), WM_ENDSESSION, TRUE, 0);
    CHECK(dt::System().WaitForSessionEnd(10000) == SessionEndResult::Ended);
    CHECK(f.unloads == 1);
}
