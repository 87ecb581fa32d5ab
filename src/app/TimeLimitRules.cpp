#include "app/TimeLimitRules.h"

#include <cstdint>

#include "platform/TextRules.h"
#include "platform/ValueText.h"

namespace dt {

namespace {

// "０" to "９" (U+FF10 to U+FF19) as "0" to "9".
std::string HalfWidthDigits(const std::string& text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
        if (i + 2 < text.size() && byte(i) == 0xEF && byte(i + 1) == 0xBC && byte(i + 2) >= 0x90 &&
            byte(i + 2) <= 0x99) {
            result += static_cast<char>('0' + (byte(i + 2) - 0x90));
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace

std::optional<int> ParseTimeLimitMinutes(const std::string& text) {
    int64_t minutes = 0;
    if (!TryTextToInt(HalfWidthDigits(text), 0, INT32_MAX, minutes)) return std::nullopt;
    return static_cast<int>(minutes);
}

std::optional<std::string> TimeLimitProblem(const std::string& text) {
    if (ParseTimeLimitMinutes(text)) return std::nullopt;
    if (TrimBlanks(text).empty()) return std::string("時間制限が指定されていません。");
    return std::string("時間制限には 0 以上の整数（分）を指定してください。");
}

}  // namespace dt
