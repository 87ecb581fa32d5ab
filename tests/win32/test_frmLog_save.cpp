#include <doctest/doctest.h>

#include <functional>

#include "ModalScript.h"
#include "WinTestSupport.h"
#include "app/frmLog.h"
#include "platform/TextConv.h"

using namespace dttest;

namespace {

// Saves through the menu and answers the save dialog; false when the dialog
// never showed.
bool SaveThroughMenu(dt::frmLog& log, std::function<void(HWND)> answer) {
    ModalScript script({ActIn(L"#32770", "ファイルの保存", std::move(answer))});
    SendMessageW(log.Handle(), WM_COMMAND, MAKEWPARAM(dt::frmLog::IdMnuSaveLog, 0), 0);
    return script.Done();
}

}  // namespace

TEST_CASE("log window: ログ保存 asks for a file; OK writes the log there, Cancel writes nothing") {
    const std::string folder = MakeTempFolder();
    const std::string path = folder + "\\保存.log";
    dt::frmLog log;
    REQUIRE(log.Load());
    REQUIRE(log.CreateWindowNow());
    log.AddLog("一行目");

    CHECK(SaveThroughMenu(log, [](HWND dialog) { PostClick(dialog, IDCANCEL); }));
    CHECK(GetFileAttributesW(dt::Widen(path).c_str()) == INVALID_FILE_ATTRIBUTES);

    CHECK(SaveThroughMenu(log, [&](HWND dialog) {
        HWND name = GetDlgItem(dialog, 0x47c);  // the file name box
        if (!name) name = GetDlgItem(dialog, 0x480);
        SetWindowTextW(name, dt::Widen(path).c_str());
        PostClick(dialog, IDOK);
    }));
    const std::string bytes = ReadFileBytes(path);
    CHECK(bytes.size() == 20 + 6 + 2);  // stamp, 一行目 in Shift_JIS, CR LF
    CHECK(bytes.substr(26) == "\r\n");
}
