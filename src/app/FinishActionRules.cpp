#include "FinishActionRules.h"

namespace dt {

int32_t FinishAction = 0;
bool Force = false;

std::optional<std::string> FinishLabel(int32_t action, bool force) {
    static const char* const names[] = {"シャットダウン", "再起動", "ログオフ", "スタンバイ"};
    if (action >= 0 && action <= 3) return std::string(names[action]) + (force ? "(強制)" : "");
    if (action == 4) return std::string("メッセージ表示");
    return std::nullopt;
}

}  // namespace dt
