#include "app/FinishActionRules.h"

#include <iterator>

namespace dt {

int32_t FinishAction = 0;
bool Force = false;

void ResetFinishAction() {
    FinishAction = 0;
    Force = false;
}

std::optional<std::string> FinishLabel(int32_t action, bool force) {
    static const char* const names[] = {"シャットダウン", "再起動", "ログオフ", "スタンバイ"};
    if (action >= 0 && action <= 3) return std::string(names[action]) + (force ? "(強制)" : "");
    if (action == 4) return std::string("メッセージ表示");
    return std::nullopt;
}

std::optional<FinishStep> FinishStepFor(int32_t action, bool force) {
    const uint32_t forced = force ? 4u : 0u;  // EWX_FORCE
    switch (action) {
    case 0: return FinishStep{FinishStep::ExitWindows, "ウィンドウズの終了中", 9u | forced};  // SHUTDOWN | POWEROFF
    case 1: return FinishStep{FinishStep::ExitWindows, "ウィンドウズの再起動中", 2u | forced};  // REBOOT
    case 2: return FinishStep{FinishStep::ExitWindows, "ログオフ中", 0u | forced};           // LOGOFF
    case 3: return FinishStep{FinishStep::Standby, "スタンバイ中", 0};
    case 4: return FinishStep{FinishStep::Message, "", 0};
    default: return std::nullopt;
    }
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
