#include <doctest/doctest.h>

#include <functional>

#include "WinTestSupport.h"
#include "app/frmLog.h"
#include "platform/TextConv.h"

using namespace dttest;

namespace {

// The save dialog's modal loop holds the test: a thread timer answers it.
std::function<void(HWND)> g_answer;
bool g_dialogSeen = false;

void CALLBACK AnswerSaveDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowW(L"#32770", dt::Widen("ファイルの保存").c_str());
    if (!dialog || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, timer);
    g_dialogSeen = true;
    auto answer = std::move(g_answer);
    if (answer) answer(dialog);
}

void SaveThroughMenu(dt::frmLog& log, std::function<void(HWND)> answer) {
    g_dialogSeen = false;
    g_answer = std::move(answer);
    SetTimer(nullptr, 0, 50, AnswerSaveDialog);
    SendMessageW(log.Handle(), WM_COMMAND, MAKEWPARAM(dt::frmLog::IdMnuSaveLog, 0), 0);
}

void Post(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace

TEST_CASE("log window: ログ保存 asks for a file; OK writes the log there, Cancel writes nothing") {
    const std::string folder = MakeTempFolder();
    const std::string path = folder + "\\保存.log";
    dt::frmLog log;
    REQUIRE(log.Load());
    log.AddLog("一行目");

    SaveThroughMenu(log, [](HWND dialog) { Post(dialog, IDCANCEL); });
    CHECK(g_dialogSeen);
    CHECK(GetFileAttributesW(dt::Widen(path).c_str()) == INVALID_FILE_ATTRIBUTES);

    SaveThroughMenu(log, [&](HWND dialog) {
        HWND name = GetDlgItem(dialog, 0x47c);  // the file name box
        if (!name) name = GetDlgItem(dialog, 0x480);
        SetWindowTextW(name, dt::Widen(path).c_str());
        Post(dialog, IDOK);
    });
    CHECK(g_dialogSeen);
    const std::string bytes = ReadFileBytes(path);
    CHECK(bytes.size() == 20 + 6 + 2);  // stamp, 一行目 in Shift_JIS, CR LF
    CHECK(bytes.substr(26) == "\r\n");
}
