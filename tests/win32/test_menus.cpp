#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "app/frmLog.h"
#include "platform/TextConv.h"

using namespace dttest;

namespace {

// The menu as lines: each item's caption and id, a separator as "-",
// a submenu's items indented under its caption.
void Outline(HMENU menu, const std::string& indent, std::vector<std::string>& lines) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = L"";
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        item.dwTypeData = text;
        item.cch = 128;
        REQUIRE(GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item));
        if (item.fType & MFT_SEPARATOR) {
            lines.push_back(indent + "-");
        } else if (item.hSubMenu) {
            lines.push_back(indent + dt::Narrow(text));
            Outline(item.hSubMenu, indent + "  ", lines);
        } else {
            lines.push_back(indent + dt::Narrow(text) + " " + std::to_string(item.wID));
        }
    }
}

std::vector<std::string> MenuBar(HWND window) {
    std::vector<std::string> lines;
    Outline(GetMenu(window), "", lines);
    return lines;
}

}  // namespace

TEST_CASE("menus: the main window's and the log window's menu bars, captions and ids") {
    MainFixture f;
    dt::frmMain& main = f.Load();
    CHECK(MenuBar(main.Handle()) == std::vector<std::string>{
                                        "オプション(&O)",
                                        "  実行中はスクリーンセーバーを起動しない(&S) 200",
                                        "  全タスク完了時にDusktenderを終了する(&E) 201",
                                        "  タスクの時間制限(&L)... 217",
                                        "  スケジュール設定(&C)... 218",
                                        "タスク(&T)",
                                        "  カスタムタスク(&C)",
                                        "    (&1) 202",
                                        "    (&2) 203",
                                        "    (&3) 204",
                                        "    (&4) 205",
                                        "    (&5) 206",
                                        "    (&6) 207",
                                        "    (&7) 208",
                                        "    (&8) 209",
                                        "    (&9) 210",
                                        "  -",
                                        "  プラグインの再スキャン(&S) 211",
                                        "ログ(&L)",
                                        "  ログ画面表示(&V) 212",
                                        "  前回の実行ログを開く(&O) 216",
                                        "ヘルプ(&H)",
                                        "  ヘルプ(&H) 213",
                                        "  -",
                                        "  Dusktender ホームページ(&P) 214",
                                        "  -",
                                        "  バージョン情報(&A) 215",
                                    });

    dt::frmLog log;
    REQUIRE(log.CreateWindowNow());
    CHECK(MenuBar(log.Handle()) == std::vector<std::string>{"ファイル(&F)", "  ログ保存(&S)... 200"});
}
