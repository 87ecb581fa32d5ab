#include <doctest/doctest.h>
#include <shlobj.h>

#include "WinTestSupport.h"
#include "platform/TextRules.h"
#include "platform/TextConv.h"
#include "platform/mSHBF.h"
#include "tasks/basGetFolder.h"

namespace {

// What the timer does to the browser window once it shows: press a button or
// close it by its frame.
struct BrowserScript {
    enum Action { Cancel, CloseFrame, OK } action = Cancel;
    bool done = false;
} browser;

BOOL CALLBACK FindBrowser(HWND window, LPARAM found) {
    wchar_t name[16] = L"";
    GetClassNameW(window, name, 16);
    if (IsWindowVisible(window) && lstrcmpW(name, L"#32770") == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK AnswerBrowser(HWND, UINT, UINT_PTR, DWORD) {
    if (browser.done) return;
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBrowser, reinterpret_cast<LPARAM>(&window));
    if (!window) return;
    browser.done = true;
    switch (browser.action) {
    case BrowserScript::Cancel:
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        break;
    case BrowserScript::CloseFrame:
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case BrowserScript::OK:
        PostMessageW(window, WM_COMMAND, IDOK, 0);
        break;
    }
}

std::string Browse(BrowserScript::Action action, const std::string& initialFolder, std::string& displayName) {
    browser = BrowserScript{action, false};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerBrowser);
    REQUIRE(timer != 0);
    const std::string path = dt::BrowseForFolder(nullptr, CSIDL_DRIVES, initialFolder, 0,
                                                 "フォルダを選択してください", displayName);
    KillTimer(nullptr, timer);
    CHECK(browser.done);
    return path;
}

}  // namespace

TEST_CASE("folder browser: cancelling gives empty text and an empty display name") {
    std::string displayName = "before";
    SUBCASE("Cancel button") { CHECK(Browse(BrowserScript::Cancel, "", displayName) == ""); }
    SUBCASE("close box") { CHECK(Browse(BrowserScript::CloseFrame, "", displayName) == ""); }
    CHECK(displayName == "");
    CHECK(dt::BrowseInitialFolder == "");
}

TEST_CASE("folder browser: the initial folder (trailing backslash dropped) is selected and OK returns it") {
    const std::string windows = dt::GetWindowsFolder();  // "C:\windows\"
    std::string displayName;
    const std::string path = Browse(BrowserScript::OK, windows, displayName);
    CHECK(dt::BrowseInitialFolder == windows.substr(0, windows.size() - 1));
    CHECK(path == windows.substr(0, windows.size() - 1));
    // The folder's name on Windows ("windows"), its whole path under Wine.
    const std::string name = path.substr(path.rfind('\\') + 1);
    REQUIRE(displayName.size() >= name.size());
    CHECK(dt::EqualsIgnoreCase(displayName.substr(displayName.size() - name.size()), name));
}
