// The run's record for the morning after: LastRun.log under the user's
// local application data folder, written as the run goes, and the log
// menu's item that opens it.
#include <doctest/doctest.h>

#include <algorithm>

#include "MainWindowFixture.h"
#include "app/CrashRecord.h"
#include "app/LastRunLog.h"
#include "app/RunRecord.h"
#include "app/RunRecordRules.h"
#include "app/frmLog.h"
#include "platform/MessagePump.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"

using namespace dttest;
using dt::frmMain;

namespace {

// A main window whose lines go to a real log window, with the user's local
// application data in a folder of the test's own.
struct LastRunFixture {
    MainFixture f;
    dt::frmLog log;
    std::string appData = MakeTempFolder();
    std::string file = appData + "\\Dusktender\\LastRun.log";

    LastRunFixture() {
        f.system->LocalAppData = appData;
        f.store->Write("Dusktender", "Settings", "ScreenSaverOff", "False");
        f.beginRunRecord = [this] { return dt::BeginLastRunLog(log); };
        REQUIRE(log.Load());
    }
    bool FileThere() const { return GetFileAttributesW(dt::Widen(file).c_str()) != INVALID_FILE_ATTRIBUTES; }
    std::string FileText() const { return dt::FromAnsi(ReadFileBytes(file)); }
    std::string LogText() const { return dt::JoinLogLines(log.Lines().Lines()); }
    // The logged texts, without their time stamps.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const std::string& line : log.Lines().Lines()) texts.push_back(line.substr(20));
        return texts;
    }
};

struct TitleSearch {
    std::wstring part;
    HWND found = nullptr;
};

BOOL CALLBACK FindTitle(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<TitleSearch*>(lParam);
    wchar_t title[256] = L"";
    GetWindowTextW(window, title, 256);
    if (IsWindowVisible(window) && std::wstring(title).find(search->part) != std::wstring::npos) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST_CASE("LastRun.log: begun as the run starts, whatever LogFile says, and every line on the disk as it is logged") {
    struct Case {
        const char* what;
        const char* logFile;  // under the test's folder; empty for none
    };
    const Case cases[] = {{"no LogFile", ""}, {"a LogFile", "night.log"}, {"a LogFile that fails", "gone\\night.log"}};
    for (const Case& c : cases) {
        CAPTURE(c.what);
        LastRunFixture x;
        if (*c.logFile) x.log.SetLogFile(x.appData + "\\" + c.logFile);
        x.f.Add("A", true, 0, true);
        x.f.Add("B", true, 1, true);
        CreateDirectoryW(dt::Widen(x.appData + "\\Dusktender").c_str(), nullptr);
        WriteFileBytes(x.file, "an older night\r\n");
        x.f.Load();
        std::string whileA, whileB, logWhileA;
        x.f.tasks[0]->OnRun = [&] {
            whileA = x.FileText();
            logWhileA = x.LogText();
        };
        x.f.tasks[1]->OnRun = [&] { whileB = x.FileText(); };
        x.f.Click(frmMain::IdCmdRun);
        CHECK(whileA == logWhileA);  // the start-up lines, the run's start, up to the task's own line
        CHECK(EndsWith(whileA, " A実行\r\n"));
        CHECK(whileA.find("an older night") == std::string::npos);
        CHECK(whileB.find(" 結果:A:終了(0分") != std::string::npos);  // A's result as soon as A ended
        CHECK(x.FileText() == x.LogText());  // and on to the run's end
        CHECK(EndsWith(x.FileText(), " 終了\r\n"));
    }
}

TEST_CASE("LastRun.log: the session's end or the window's close during a run is written first") {
    struct Case {
        const char* what;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        const char* line;
    };
    const Case cases[] = {
        {"log off", WM_ENDSESSION, TRUE, static_cast<LPARAM>(ENDSESSION_LOGOFF), "実行が中断されました(ログオフ)"},
        {"shutdown", WM_ENDSESSION, TRUE, 0, "実行が中断されました(Windowsの終了)"},
        {"the window closed", WM_CLOSE, 0, 0, "実行が中断されました(ウィンドウが閉じられた)"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        LastRunFixture x;
        x.f.store->Write("Dusktender", "Settings", "ScreenSaverOff", "True");
        x.f.Add("A", true, 0, true);
        frmMain& main = x.f.Load();
        x.f.tasks[0]->OnRun = [&] { SendMessageW(main.Handle(), c.msg, c.wParam, c.lParam); };
        x.f.Click(frmMain::IdCmdRun);
        CHECK(x.f.unloadsDuringRun == 1);
        const std::string text = x.FileText();
        const size_t interrupted = text.find(std::string(" ") + c.line + "\r\n");
        REQUIRE(interrupted != std::string::npos);
        CHECK(interrupted < text.find(" スクリーンセーバーの起動抑止解除\r\n", text.find(" A実行\r\n")));
    }
    SUBCASE("not when the run's own finish action ends the session, nor when no run is going") {
        LastRunFixture x;
        x.f.Add("A", true, 0, true);
        frmMain& main = x.f.Load();
        x.f.system->OnCall = [&] {
            if (x.f.system->Journal.back() == "exit 25") SendMessageW(main.Handle(), WM_ENDSESSION, TRUE, 0);
        };
        x.f.Click(frmMain::IdCmdRun);
        CHECK(x.f.unloads == 1);
        SendMessageW(main.Handle(), WM_CLOSE, 0, 0);
        CHECK(x.LogText().find("実行が中断されました") == std::string::npos);
    }
}

TEST_CASE("LastRun.log: the next start says when the last run was not recorded to its end") {
    LastRunFixture x;
    CreateDirectoryW(dt::Widen(x.appData + "\\Dusktender").c_str(), nullptr);
    const std::string cut =
        "2026/12/13 22:30:00 実行\r\n2026/12/13 22:30:00 スクリーンセーバーの起動抑止オプション:False\r\n"
        "2026/12/13 22:30:00 夜実行:True\r\n2026/12/13 22:30:00 キャンセル:False\r\n2026/12/13 22:30:00 夜実行\r\n"
        "2026/12/13 22:30:02 起動:夜の道具.exe\r\n";
    WriteFileBytes(x.file, dt::ToAnsi(cut));
    dt::ReportUnfinishedLastRun(dt::ReadLastRunRecord());
    CHECK(x.LogText().find(" 前回の実行(2026/12/13 22:30:00)は最後まで記録されていません。最後の記録:2026/12/13 "
                           "22:30:02 起動:夜の道具.exe\r\n") != std::string::npos);
    WriteFileBytes(x.file, dt::ToAnsi(cut + "2026/12/13 22:40:00 結果:夜:正常終了(10分0秒)\r\n"
                                            "2026/12/13 22:40:00 スクリーンセーバーの起動抑止オプション:False\r\n"
                                            "2026/12/13 22:40:00 終了タスク実行:False\r\n"
                                            "2026/12/13 22:40:00 キャンセル:False\r\n"
                                            "2026/12/13 22:40:00 全タスク完了\r\n"));
    const size_t lines = x.log.Lines().Lines().size();
    dt::ReportUnfinishedLastRun(dt::ReadLastRunRecord());
    CHECK(x.log.Lines().Lines().size() == lines);
}

TEST_CASE("log menu: 前回の実行ログを開く opens LastRun.log with the system's program; greyed without file or program") {
    LastRunFixture x;
    frmMain& main = x.f.Load();
    HMENU logMenu = GetSubMenu(GetMenu(main.Handle()), 2);
    REQUIRE(logMenu);
    wchar_t caption[64] = L"";
    GetMenuStringW(logMenu, frmMain::IdMnuLastRunLogOpen, caption, 64, MF_BYCOMMAND);
    CHECK(dt::Narrow(caption) == "前回の実行ログを開く(&O)");
    auto greyed = [&] {
        SendMessageW(main.Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(logMenu), 2);
        return (GetMenuState(logMenu, frmMain::IdMnuLastRunLogOpen, MF_BYCOMMAND) & MF_GRAYED) != 0;
    };
    CHECK(greyed());  // no run has ended a session yet
    x.f.Menu(frmMain::IdMnuLastRunLogOpen);
    CHECK(x.f.system->Journal.empty());

    CreateDirectoryW(dt::Widen(x.appData + "\\Dusktender").c_str(), nullptr);
    WriteFileBytes(x.file, "a night\r\n");
    CHECK_FALSE(greyed());
    x.f.Menu(frmMain::IdMnuLastRunLogOpen);
    CHECK(x.f.system->Journal == std::vector<std::string>{"open as text " + x.file});

    x.f.system->TextHandler = false;  // nothing on this system opens text files
    CHECK(greyed());
    x.f.system->LocalAppData.clear();  // the system names no such folder
    x.f.system->TextHandler = true;
    CHECK(greyed());
    CHECK(dt::LastRunLogPath().empty());
}

TEST_CASE("the real system: LastRun.log opens in the program for text files, though nothing here is registered for "
          ".log") {
    const auto realSystem = dt::SystemActionsSeam.Override(nullptr);
    REQUIRE(dt::System().HasTextFileProgram());
    const std::string folder = MakeTempFolder();
    WriteFileBytes(folder + "\\LastRun.log", "a night\r\n");
    dt::System().OpenAsTextFile(nullptr, folder + "\\LastRun.log");
    TitleSearch search{L"LastRun.log"};
    dt::PumpUntil([&] { return !EnumWindows(FindTitle, reinterpret_cast<LPARAM>(&search)) && search.found; }, 100,
                  30000);
    REQUIRE(search.found);
    DWORD id = 0;
    GetWindowThreadProcessId(search.found, &id);
    const dt::UniqueHandle program(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id));
    PostMessageW(search.found, WM_CLOSE, 0, 0);
    if (program && WaitForSingleObject(program.get(), 10000) != WAIT_OBJECT_0) TerminateProcess(program.get(), 1);
}

TEST_CASE("crash record: the fault's line in the log, and in LastRun.log or the LogFile; the screen saver that "
          "a run switched off put back") {
    // The address in as many digits as a pointer of this program has.
    const std::string line = "異常終了(例外0xC0000005、アドレス0x" + std::string(2 * sizeof(void*) - 6, '0') + "401A2B)";
    for (const bool logFile : {false, true}) {
        CAPTURE(logFile);
        LastRunFixture x;
        x.f.store->Write("Dusktender", "Settings", "ScreenSaverOff", "True");
        const std::string night = x.appData + "\\night.log";
        if (logFile) x.log.SetLogFile(night);
        dt::CrashRecord crash(x.log);
        FakeTask& a = x.f.Add("A", true, 0, true);
        frmMain& main = x.f.Load();
        const dt::CrashRecord::PutBack putBack(crash, [&main] { main.PutBackAfterRun(); });
        std::vector<std::string> journal;
        a.OnRun = [&] {
            crash.RecordException(0xC0000005u, 0x401A2Bu);  // what the filter does before the process ends
            journal = x.f.system->Journal;
        };
        x.f.Click(frmMain::IdCmdRun);
        CHECK(journal == std::vector<std::string>{"saver off", "awake on", "saver on", "awake off"});
        const std::vector<std::string> lines = x.Texts();
        const auto crashed = std::find(lines.begin(), lines.end(), line);
        REQUIRE(crashed != lines.end());
        CHECK(*(crashed + 1) == "スクリーンセーバーの起動抑止解除");
        if (logFile)
            CHECK(dt::FromAnsi(ReadFileBytes(night)).find(" " + line + "\r\n") != std::string::npos);
        else
            CHECK(x.FileText().find(" " + line + "\r\n") != std::string::npos);
    }
}

TEST_CASE("crash record: the filter and SEM_NOGPFAULTERRORBOX for its life, then what was there before") {
    LastRunFixture x;
    auto filter = [] {  // as an address, which the test's checks can print
        const LPTOP_LEVEL_EXCEPTION_FILTER current = SetUnhandledExceptionFilter(nullptr);
        SetUnhandledExceptionFilter(current);
        return reinterpret_cast<void*>(current);
    };
    auto mode = [] {
        const UINT current = SetErrorMode(0);
        SetErrorMode(current);
        return current;
    };
    void* const before = filter();
    const UINT modeBefore = mode();
    SetErrorMode(modeBefore & ~SEM_NOGPFAULTERRORBOX);
    {
        dt::CrashRecord crash(x.log);
        CHECK(filter() != nullptr);
        CHECK(filter() != before);
        CHECK((mode() & SEM_NOGPFAULTERRORBOX) != 0);
        crash.RecordInternalError("bad_alloc");
        CHECK(x.Texts().back() == "異常終了(内部エラー:bad_alloc)");
    }
    CHECK(filter() == before);
    CHECK((mode() & SEM_NOGPFAULTERRORBOX) == 0);
    SetErrorMode(modeBefore);
}

TEST_CASE("LastRun.log keeps the last night: a fault before any run adds its line, a second start's line joins a run's record") {
    LastRunFixture x;
    CreateDirectoryW(dt::Widen(x.appData + "\\Dusktender").c_str(), nullptr);
    const std::string night =
        "2026/12/14 02:00:00 実行\r\n2026/12/14 02:00:00 スクリーンセーバーの起動抑止オプション:False\r\n"
        "2026/12/14 02:00:00 夜実行:True\r\n2026/12/14 02:00:00 キャンセル:False\r\n2026/12/14 02:00:00 夜実行\r\n"
        "2026/12/14 02:10:00 結果:夜:正常終了(10分0秒)\r\n"
        "2026/12/14 02:10:00 スクリーンセーバーの起動抑止オプション:False\r\n"
        "2026/12/14 02:10:00 終了タスク実行:False\r\n2026/12/14 02:10:00 キャンセル:False\r\n"
        "2026/12/14 02:10:00 全タスク完了\r\n";
    WriteFileBytes(x.file, dt::ToAnsi(night));
    {
        dt::CrashRecord crash(x.log);
        crash.RecordInternalError("bad_alloc");  // at start-up, before any run
    }
    const std::string kept = x.FileText();
    CHECK(kept.rfind(night, 0) == 0);
    CHECK(kept.substr(night.size()).find(" 異常終了(内部エラー:bad_alloc)\r\n") != std::string::npos);
    CHECK(dt::RunReportText(*dt::LastRunReport(kept)) == "前回の実行 12/14 02:00〜02:10: 1 件中 1 件正常終了");

    // A run's record is open; another start adds its line beside it.
    REQUIRE(dt::BeginRunRecord(x.file, {"2026/12/15 02:00:00 実行"}));
    CHECK(dt::AppendToRecordFile(x.file, "2026/12/15 02:00:01 自動実行を受け付けられませんでした:理由"));
    dt::AppendToRunRecord("2026/12/15 02:00:02 スリープ抑止");
    CHECK(x.FileText() == "2026/12/15 02:00:00 実行\r\n2026/12/15 02:00:01 自動実行を受け付けられませんでした:理由\r\n"
                          "2026/12/15 02:00:02 スリープ抑止\r\n");
    dt::ResetRunRecord();
}

TEST_CASE("LastRun.log that another program holds: the run goes on, said once in the log and in the status line") {
    LastRunFixture x;
    CreateDirectoryW(dt::Widen(x.appData + "\\Dusktender").c_str(), nullptr);
    WriteFileBytes(x.file, "2026/12/14 02:00:00 実行\r\n");
    const dt::UniqueFile held(CreateFileW(dt::Widen(x.file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    REQUIRE(held);
    FakeTask& a = x.f.Add("A", true, 0, true);
    x.f.Load();
    x.f.Click(frmMain::IdCmdRun);
    CHECK(a.Runs == 1);
    const std::vector<std::string> texts = x.Texts();
    CHECK(std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
              return text.rfind("前回の実行の記録を書けません:", 0) == 0;
          }) == 1);
    const dt::StatusLine shown = x.f.main->Status().Line();
    CHECK(shown.Tail.find("前回の実行の記録を書けません:" + x.file) != std::string::npos);
}
