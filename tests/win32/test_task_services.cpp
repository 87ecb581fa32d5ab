#include <doctest/doctest.h>

#include "ModalScript.h"
#include "WinTestSupport.h"
#include "platform/TextRules.h"
#include "tasks/basFileExist.h"
#include "tasks/basGetFolder.h"
#include "tasks/basGetOSVersion.h"
#include "tasks/basWaitProcessExit.h"

using namespace dttest;

namespace {

bool TakeQuit(WPARAM& code) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return false;
    code = msg.wParam;
    return true;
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
