#include "app/TimeLimitRules.h"

#include <cstdint>

#include "platform/TextRules.h"

namespace dt {

std::optional<int> ParseTimeLimitMinutes(const std::string& text) {
    const auto minutes = ParseTypedWholeNumber(text, INT32_MAX);
    if (!minutes) return std::nullopt;
    return static_cast<int>(*minutes);
}

std::optional<std::string> TimeLimitProblem(const std::string& text) {
    if (ParseTimeLimitMinutes(text)) return std::nullopt;
    if (TrimBlanks(text).empty()) return std::string("時間制限が指定されていません。");
    return std::string("時間制限には 0 以上の整数（分）を指定してください。");
}

}  // namespace dt
