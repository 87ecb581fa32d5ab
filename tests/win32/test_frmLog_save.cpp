#include <doctest/doctest.h>

#include <functional>

#include "FakeSystem.h"
#include "ModalScript.h"
#include "WinTestSupport.h"
#include "app/frmLog.h"
#include "platform/SystemErrorText.h"
#include "platform/TextConv.h"
#include "platform/TextRules.h"
#include "platform/WinHandles.h"

using namespace dttest;

namespace {

// Saves through the menu and answers the save dialog; false when the dialog
// never showed.
bool SaveThroughMenu(dt::frmLog& log, std::function<void(HWND)> answer) {
    ModalScript script({ActIn(L"#32770", "ファイルの保存", std::move(answer))});
    SendMessageW(log.Handle(), WM_COMMAND, MAKEWPARAM(dt::frmLog::IdMnuSaveLog, 0), 0);
    return script.Done();
}

// Types the path into the save dialog and presses its OK; answers Yes when
// the dialog asks whether to replace the file.
void ChooseFile(HWND dialog, const std::string& path) {
    HWND name = GetDlgItem(dialog, 0x47c);  // the file name box
    if (!name) name = GetDlgItem(dialog, 0x480);
    SetWindowTextW(name, dt::Widen(path).c_str());
    PostClick(dialog, IDOK);
}

// The question is a shown window of this thread with a Yes button.
BOOL CALLBACK FindQuestion(HWND h, LPARAM found) {
    if (!IsWindowVisible(h) || !GetDlgItem(h, IDYES)) return TRUE;
    *reinterpret_cast<HWND*>(found) = h;
    return FALSE;
}

// A save through the menu into a file that exists: the dialog asks first.
bool SaveOverThroughMenu(dt::frmLog& log, const std::string& path) {
    ModalScript script({ActIn(L"#32770", "ファイルの保存", [&](HWND dialog) { ChooseFile(dialog, path); }),
                        [] {
                            HWND question = nullptr;
                            EnumThreadWindows(GetCurrentThreadId(), FindQuestion, reinterpret_cast<LPARAM>(&question));
                            if (!question) return false;
                            PostClick(question, IDYES);
                            return true;
                        }});
    SendMessageW(log.Handle(), WM_COMMAND, MAKEWPARAM(dt::frmLog::IdMnuSaveLog, 0), 0);
    return script.Done();
}

// The texts of the log's lines, without their time stamps.
std::vector<std::string> Texts(const dt::frmLog& log) {
    std::vector<std::string> texts;
    for (const std::string& line : log.Lines().Lines()) texts.push_back(line.substr(20));
    return texts;
}

std::vector<std::string> FileTexts(const std::string& path) {
    std::vector<std::string> texts;
    for (const std::string& line : dt::SplitText(ReadFileBytes(path), '\n'))
        if (line.size() > 20) texts.push_back(dt::FromAnsi(line.substr(20, line.size() - 21)));
    return texts;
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

TEST_CASE("log window: a ログ保存 that fails says so with the file and the system's reason") {
    const std::string folder = MakeTempFolder();
    const std::string path = folder + "\\保存.log";
    auto system = std::make_shared<FakeSystem>();
    const auto systemSeam = dt::SystemActionsSeam.Override(system);
    dt::frmLog log;
    REQUIRE(log.Load());
    REQUIRE(log.CreateWindowNow());
    log.AddLog("一行目");
    WriteFileBytes(path, "before");
    // Held open by someone else without sharing: the file cannot be replaced.
    dt::UniqueFile hold(
        CreateFileW(dt::Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    REQUIRE(hold);
    CHECK(SaveOverThroughMenu(log, path));
    CHECK(system->Messages == std::vector<std::string>{"ログを保存できませんでした。\n" + path + "\n" +
                                                       dt::SystemErrorText(ERROR_SHARING_VIOLATION)});
    CHECK(system->Journal == std::vector<std::string>{"message Dusktender"});
    CHECK(system->Icons == std::vector<UINT>{MB_ICONEXCLAMATION});
    CHECK(ReadFileBytes(path) == "before");

    hold.reset();  // free again: saved, and nothing said
    CHECK(SaveOverThroughMenu(log, path));
    CHECK(system->Messages.size() == 1);
    CHECK(ReadFileBytes(path).size() == 20 + 6 + 2);
}

TEST_CASE("log window: a LogFile that cannot be written is said once per run of failures, its return once") {
    const std::string folder = MakeTempFolder();
    const std::string path = folder + "\\missing\\run.log";
    dt::frmLog log;
    REQUIRE(log.Load());
    log.SetLogFile(path);
    for (const char* text : {"一", "二", "三"}) log.AddLog(text);
    const std::string failed = "ログファイルに書き込めませんでした(エラー" + std::to_string(ERROR_PATH_NOT_FOUND) + "):" + path;
    CHECK(Texts(log) == std::vector<std::string>{"一", failed, "二", "三"});

    // The folder made: the next line is written, and the return is said in
    // the list and in the file.
    REQUIRE(CreateDirectoryW(dt::Widen(folder + "\\missing").c_str(), nullptr));
    log.AddLog("四");
    log.AddLog("五");
    const std::string resumed = "ログファイルへの書き込みを再開しました:" + path;
    CHECK(Texts(log) == std::vector<std::string>{"一", failed, "二", "三", "四", resumed, "五"});
    CHECK(FileTexts(path) == std::vector<std::string>{"四", resumed, "五"});

    // Failing again (held by someone else): said once more.
    {
        const dt::UniqueFile hold(
            CreateFileW(dt::Widen(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        REQUIRE(hold);
        log.AddLog("六");
        log.AddLog("七");
    }
    const std::string failedAgain =
        "ログファイルに書き込めませんでした(エラー" + std::to_string(ERROR_SHARING_VIOLATION) + "):" + path;
    CHECK(Texts(log) == std::vector<std::string>{"一", failed, "二", "三", "四", resumed, "五", "六", failedAgain, "七"});
    CHECK(FileTexts(path) == std::vector<std::string>{"四", resumed, "五"});
}
