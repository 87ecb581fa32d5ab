#include "platform/ValueText.h"

#include "platform/TextRules.h"

namespace dt {

std::string BoolText(bool value) { return value ? "True" : "False"; }

bool TryTextToInt(const std::string& text, int64_t low, int64_t high, int64_t& value) {
    const std::string t = TrimBlanks(text);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    if (i == t.size()) return false;
    int64_t magnitude = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        magnitude = magnitude * 10 + (t[i] - '0');
        if (magnitude > (int64_t{1} << 40)) return false;  // far beyond any range we read
    }
    const int64_t result = negative ? -magnitude : magnitude;
    if (result < low || result > high) return false;
    value = result;
    return true;
}

bool TryTextToBool(const std::string& text, bool& value) {
    const std::string t = ToUpperAscii(TrimBlanks(text));
    if (t == "TRUE") return value = true, true;
    if (t == "FALSE") return value = false, true;
    // Any whole number counts, however long; only its being zero matters.
    const size_t digits = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (digits == t.size() || t.find_first_not_of("0123456789", digits) != std::string::npos) return false;
    value = t.find_first_not_of('0', digits) != std::string::npos;
    return true;
}

bool TextToBool(const std::string& text, bool fallback) {
    bool value = fallback;
    return TryTextToBool(text, value) ? value : fallback;
}

int32_t TextToInt32(const std::string& text, int32_t fallback) {
    int64_t value = 0;
    return TryTextToInt(text, INT32_MIN, INT32_MAX, value) ? static_cast<int32_t>(value) : fallback;
}

int16_t TextToInt16(const std::string& text, int16_t fallback) {
    int64_t value = 0;
    return TryTextToInt(text, INT16_MIN, INT16_MAX, value) ? static_cast<int16_t>(value) : fallback;
}

}  // namespace dt
