#include <doctest/doctest.h>

#include <windows.h>
#include <commctrl.h>

#include "MainWindowFixture.h"
#include "about/frmAbout.h"
#include "platform/WinHandles.h"
#include "usertasks/basDLL.h"
#include "platform/TextConv.h"
#include "res/version.h"

using namespace dttest;

TEST_CASE("About box: name, version, copyright and the system's lines; four headers; built afresh") {
    MainFixture f;
    dt::frmMain& main = f.Load();
    for (int opening = 0; opening < 2; ++opening) {
        CAPTURE(opening);
        dt::frmAbout about;
        REQUIRE(about.Load(main.Handle()));
        CHECK(dt::GetWindowTextUtf8(about.Handle()) == "バージョン情報");
        CHECK(about.Text(dt::frmAbout::IdLblName) == "Dusktender");
        CHECK(about.Text(dt::frmAbout::IdLblVersion) == "Version 1.00 ");  // no comment in the version information
        CHECK(about.Text(dt::frmAbout::IdLblCopyright) == DT_COPYRIGHT);
        CHECK(about.Text(dt::frmAbout::IdLblOSPlatform) == "Platform : WIN32 NT");
        const std::string os = about.Text(dt::frmAbout::IdLblOSVersion);
        CHECK(os.rfind("Version  : ", 0) == 0);
        CHECK(os.find(" (Build ") != std::string::npos);
        CHECK(SendMessageW(about.Handle(), WM_GETICON, ICON_BIG, 0) == SendMessageW(main.Handle(), WM_GETICON, ICON_BIG, 0));
        REQUIRE(dt::PluginListView != nullptr);
        CHECK(IsChild(about.Handle(), dt::PluginListView));
        CHECK_FALSE(IsWindowVisible(about.Control(dt::frmAbout::IdLstPlugin)));  // only a placeholder
        const char* const headers[] = {"対応ソフト", "ファイル", "使用", "著作権"};
        // Fitted to their text, the room left to the last.
        RECT list{};
        GetClientRect(dt::PluginListView, &list);
        int right = 0;
        for (int column = 0; column < 4; ++column) {
            wchar_t text[64] = {};
            LVCOLUMNW info{};
            info.mask = LVCF_TEXT | LVCF_WIDTH;
            info.pszText = text;
            info.cchTextMax = 64;
            REQUIRE(SendMessageW(dt::PluginListView, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&info)));
            CHECK(dt::Narrow(text) == headers[column]);
            CHECK(info.cx > 0);
            right += info.cx;
        }
        CHECK(right <= list.right);
        CHECK(right >= list.right - 2 * GetSystemMetrics(SM_CXVSCROLL));
        CHECK(about.PluginRows().empty());  // no plug-in task here
    }
    CHECK(dt::PluginListView == nullptr);  // gone with its box
}

TEST_CASE("About box: the plug-in list has one border, and each column is as wide as its header and its cells") {
    MainFixture f;
    dt::frmMain& main = f.Load();
    dt::LeftOutPlugins = {"TestUnsupportedPluginWithALongName.dll"};
    dt::frmAbout about;
    REQUIRE(about.Load(main.Handle()));
    REQUIRE(dt::PluginListView != nullptr);
    CHECK((GetWindowLongW(dt::PluginListView, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0);
    CHECK((GetWindowLongW(dt::PluginListView, GWL_STYLE) & WS_BORDER) == 0);
    const std::vector<std::vector<std::string>> rows = about.PluginRows();
    REQUIRE(rows.size() == 1);
    CHECK(rows[0][1] == "TestUnsupportedPluginWithALongName.dll");
    const dt::WindowDC dc(dt::PluginListView);
    const dt::SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(dt::PluginListView, WM_GETFONT, 0, 0)));
    for (int column = 0; column < 4; ++column) {
        CAPTURE(column);
        const std::wstring text = dt::Widen(rows[0][column]);
        SIZE extent{};
        GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
        // The list view leaves a margin each side of a cell's text.
        CHECK(SendMessageW(dt::PluginListView, LVM_GETCOLUMNWIDTH, column, 0) >= extent.cx + 12);
    }
    dt::LeftOutPlugins.clear();
}
