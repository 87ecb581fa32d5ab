#include <doctest/doctest.h>
#include <shlobj.h>

#include "ModalScript.h"
#include "WinTestSupport.h"
#include "platform/TextRules.h"
#include "platform/TextConv.h"
#include "platform/mSHBF.h"
#include "tasks/basGetFolder.h"

using namespace dttest;

namespace {

// Shows the browser and answers it, once it shows, with what answer does to
// its window. The browser's caption is the system's, so it is found by class.
std::string Browse(void (*answer)(HWND), const std::string& initialFolder, std::string& displayName) {
    ModalScript script({[answer] {
        HWND window = FindShown(L"#32770");
        if (!window) return false;
        answer(window);
        return true;
    }});
    const std::string path = dt::BrowseForFolder(nullptr, CSIDL_DRIVES, initialFolder, 0,
                                                 "フォルダを選択してください", displayName);
    CHECK(script.Done());
    return path;
}

void Cancel(HWND window) { PostClick(window, IDCANCEL); }
void CloseFrame(HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }
void Accept(HWND window) { PostClick(window, IDOK); }

}  // namespace

TEST_CASE("folder browser: cancelling gives empty text and an empty display name") {
    std::string displayName = "before";
    SUBCASE("Cancel button") { CHECK(Browse(Cancel, "", displayName) == ""); }
    SUBCASE("close box") { CHECK(Browse(CloseFrame, "", displayName) == ""); }
    CHECK(displayName == "");
    CHECK(dt::BrowseInitialFolder == "");
}

TEST_CASE("folder browser: the initial folder (trailing backslash dropped) is selected and OK returns it") {
    const std::string windows = dt::GetWindowsFolder();  // "C:\windows\"
    std::string displayName;
    const std::string path = Browse(Accept, windows, displayName);
    CHECK(dt::BrowseInitialFolder == windows.substr(0, windows.size() - 1));
    CHECK(path == windows.substr(0, windows.size() - 1));
    // The folder's name on Windows ("windows"), its whole path under Wine.
    const std::string name = path.substr(path.rfind('\\') + 1);
    REQUIRE(displayName.size() >= name.size());
    CHECK(dt::EqualsIgnoreCase(displayName.substr(displayName.size() - name.size()), name));
}
