#include "app/FinishActionRules.h"

#include <algorithm>
#include <iterator>

namespace dt {

FinishWatchTiming FinishWatch;

void ResetFinishWatch() { FinishWatch = FinishWatchTiming{}; }

const char* const FinishRetryUserBackLine = "利用者の操作があったため、終了動作を再試行しません";
const char* const FinishRetryCancelledLine = "キャンセルされたため、終了動作を再試行しません";

std::optional<std::string> FinishLabel(int32_t action, bool force) {
    static const char* const names[] = {"シャットダウン", "再起動", "ログオフ", "スタンバイ"};
    if (action >= 0 && action <= 3) return std::string(names[action]) + (force ? "(強制)" : "");
    if (action == 4) return std::string("メッセージ表示");
    return std::nullopt;
}

std::string FinishLineText(int32_t action, bool force, bool ticked) {
    if (!ticked) return "完了後: 何もしない";
    // The closing message in words that say what happens (the row's
    // "メッセージ表示" is a label, this is a sentence).
    if (action == 4) return "完了後: メッセージを表示";
    return "完了後: " + FinishLabel(action, force).value_or("何もしない");
}

namespace {

std::optional<FinishStep> StepFor(int32_t action, bool force) {
    const std::string label = FinishLabel(action, force).value_or("");
    const std::string words = FinishLabel(action, false).value_or("");
    // EWX_FORCE; unforced, EWX_FORCEIFHUNG (Windows 2000 and later): a hung
    // window of another program cannot hold the night, while a document
    // that asks to be saved still is never forced.
    const uint32_t forced = force ? 4u : 0x10u;
    switch (action) {
    case 0: return FinishStep{FinishStep::ExitWindows, "ウィンドウズの終了中", 9u | forced, label, words, ""};  // SHUTDOWN | POWEROFF
    case 1: return FinishStep{FinishStep::ExitWindows, "ウィンドウズの再起動中", 2u | forced, label, words, ""};  // REBOOT
    case 2: return FinishStep{FinishStep::ExitWindows, "ログオフ中", 0u | forced, label, words, ""};           // LOGOFF
    case 3: return FinishStep{FinishStep::Standby, "スタンバイ中", 0, label, words, ""};
    case 4: return FinishStep{FinishStep::Message, "", 0, label, words, "全てのタスクが完了しました。"};
    default: return std::nullopt;
    }
}

}  // namespace

std::string FinishCancelledLine(const std::string& action) { return "終了動作が取り消されました:" + action; }

std::string OpenWindowsLine(const std::vector<std::string>& titles) {
    // A program with several windows of one title (a wait box and its owner)
    // is named once.
    std::string line = "開いているウィンドウ:";
    std::vector<std::string> named;
    for (const std::string& title : titles) {
        if (std::find(named.begin(), named.end(), title) != named.end()) continue;
        line += (named.empty() ? "" : "、") + title;
        named.push_back(title);
    }
    return line;
}

std::string FinishRetryLine(int retry, int retries) {
    return "終了動作を再試行します(" + std::to_string(retry) + "/" + std::to_string(retries) + ")";
}

std::string FinishGivenUpLine(const std::string& action) { return "終了動作を行えませんでした:" + action; }

std::optional<FinishStep> FinishStepFor(int32_t action, bool force) {
    return StepFor(action, force);
}

std::string ForceNoticeText() {
    static const char* const lines[] = {
        "強制オプションについてのご注意",
        "",
        "強制オプションを使用すると、他に起動しているソフトの変更保存の確認画面等が出て来なくなります。",
        "したがって、未保存のデータは全て消えてしまいますので注意してください。",
        "",
        "強制オプションを使用した場合、システムが不安定になる恐れがあります。",
        "「どうしても」という場合を除いては、強制オプションは使用しないでください。",
        "",
        "強制オプションを使用して起こったいかなる事象についても作者は責任は負いません。",
    };
    std::string text;
    for (size_t i = 0; i < std::size(lines); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

}  // namespace dt
