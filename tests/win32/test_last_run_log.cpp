// The log kept for the morning after a run that ended the session:
// LastRun.log under the user's local application data folder, and the log
// menu's item that opens it.
#include <doctest/doctest.h>

#include "MainWindowFixture.h"
#include "app/LastRunLog.h"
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
        f.keepRunLog = [this] { dt::KeepLastRunLog(log); };
        REQUIRE(log.Load());
    }
    bool FileThere() const { return GetFileAttributesW(dt::Widen(file).c_str()) != INVALID_FILE_ATTRIBUTES; }
    std::string FileText() const { return dt::FromAnsi(ReadFileBytes(file)); }
    std::string LogText() const { return dt::JoinLogLines(log.Lines().Lines()); }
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

TEST_CASE("LastRun.log: the whole log, written just before a shutdown, restart, log off or standby") {
    struct Case {
        const char* action;
        const char* call;
    };
    const Case cases[] = {{"0", "exit 9"}, {"1", "exit 2"}, {"2", "exit 0"}, {"3", "standby normal"}};
    for (const Case& c : cases) {
        CAPTURE(c.action);
        LastRunFixture x;
        x.f.store->Write("Dusktender", "Settings", "FinishAction", c.action);
        x.f.Add("A", true, 0, true);
        CreateDirectoryW(dt::Widen(x.appData + "\\Dusktender").c_str(), nullptr);
        WriteFileBytes(x.file, "an older night\r\n");
        x.f.Load();
        std::string atCall, logAtCall;
        x.f.system->OnCall = [&] {
            if (x.f.system->Journal.back() != c.call) return;
            atCall = x.FileText();
            logAtCall = x.LogText();
        };
        x.f.Click(frmMain::IdCmdRun);
        REQUIRE(x.f.Count(c.call) == 1);
        CHECK(atCall == logAtCall);  // every line so far, as ログ保存 writes them, the old file replaced
        CHECK(atCall.find("結果:A:終了(0分") != std::string::npos);
        CHECK(EndsWith(atCall, " 終了タスク実行\r\n"));
        CHECK(atCall.find("an older night") == std::string::npos);
    }
}

TEST_CASE("LastRun.log: not written for the closing message, nor when the LogFile setting keeps the lines") {
    SUBCASE("the closing message: the program stays") {
        LastRunFixture x;
        x.f.store->Write("Dusktender", "Settings", "FinishAction", "4");
        x.f.Add("A", true, 0, true);
        x.f.Load();
        x.f.Click(frmMain::IdCmdRun);
        CHECK(x.f.Count("message Dusktender") == 1);
        CHECK_FALSE(x.FileThere());
    }
    SUBCASE("a LogFile named: it has every line already") {
        LastRunFixture x;
        const std::string logFile = x.appData + "\\night.log";
        x.log.SetLogFile(logFile);
        x.f.Add("A", true, 0, true);
        x.f.Load();
        x.f.Click(frmMain::IdCmdRun);
        CHECK(x.f.Count("exit 9") == 1);
        CHECK_FALSE(x.FileThere());
        CHECK(dt::FromAnsi(ReadFileBytes(logFile)).find(" 終了タスク実行\r\n") != std::string::npos);
    }
}

TEST_CASE("LastRun.log: a refused finish action is written to it too, for a program that ends by itself") {
    LastRunFixture x;
    x.f.store->Write("Dusktender", "Settings", "AutoEnd", "True");
    x.f.Add("A", true, 0, true);
    x.f.Load();
    x.f.system->Refusal = 1314;
    x.f.Click(frmMain::IdCmdRun);
    CHECK(x.f.unloads == 1);
    CHECK(EndsWith(x.FileText(), " 終了動作を実行できませんでした(エラー1314)\r\n"));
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
