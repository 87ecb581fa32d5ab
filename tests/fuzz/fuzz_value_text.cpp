// Stored true/false values and 16/32-bit numbers: the registry and the
// profile file hold them as text that anyone may have edited. Input: the
// stored text; its first bytes also give a value to write and read back.
#include "FuzzInput.h"

#include <cstring>
#include <optional>

#include "platform/ValueText.h"

namespace {

// The decimal number a text holds, told apart without the program's parser:
// blanks (space, tab) around, one optional sign, then digits only. Given as
// its sign and digits without leading zeros ("0" for zero).
struct Decimal {
    bool negative;
    std::string digits;
};

std::optional<Decimal> ReadDecimal(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    Decimal d{false, {}};
    if (b < e && (text[b] == '+' || text[b] == '-')) d.negative = text[b++] == '-';
    if (b == e) return std::nullopt;
    for (size_t i = b; i < e; ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    while (b + 1 < e && text[b] == '0') ++b;
    d.digits = text.substr(b, e - b);
    if (d.digits == "0") d.negative = false;
    return d;
}

// The number when it lies within [low, high] (every range read here is
// narrower than 18 digits, so more digits are out of it without converting).
std::optional<int64_t> InRange(const Decimal& d, int64_t low, int64_t high) {
    if (d.digits.size() > 18) return std::nullopt;
    const int64_t magnitude = std::stoll(d.digits);
    const int64_t value = d.negative ? -magnitude : magnitude;
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::string Upper(std::string t) {
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return t;
}

std::string TrimmedUpper(const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return Upper(text.substr(b, text.find_last_not_of(" \t") - b + 1));
}

// A number written the way a person might: blanks around, a plus sign, leading zeros.
std::string Decorated(int64_t value, unsigned style) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (style & 1) digits = std::string(style % 5, '0') + digits;
    std::string sign = value < 0 ? "-" : (style & 2) ? "+" : "";
    const std::string before = (style & 4) ? " \t " : "", after = (style & 8) ? "\t  " : "";
    return before + sign + digits + after;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<Decimal> decimal = ReadDecimal(text);

    // A bad text gives the reader's default whichever it is; a good one gives
    // its own value whichever default is passed.
    const std::optional<int64_t> as32 = decimal ? InRange(*decimal, INT32_MIN, INT32_MAX) : std::nullopt;
    for (const int32_t fallback : {int32_t{0}, int32_t{-1}, INT32_MIN, INT32_MAX, int32_t{4335}})
        FUZZ_REQUIRE(dt::TextToInt32(text, fallback) == (as32 ? static_cast<int32_t>(*as32) : fallback));
    const std::optional<int64_t> as16 = decimal ? InRange(*decimal, INT16_MIN, INT16_MAX) : std::nullopt;
    for (const int16_t fallback : {int16_t{-1}, int16_t{0}, int16_t{1}, int16_t{INT16_MIN}, int16_t{INT16_MAX}})
        FUZZ_REQUIRE(dt::TextToInt16(text, fallback) == (as16 ? static_cast<int16_t>(*as16) : fallback));

    // "True"/"False" in any case, or any whole number: zero is false.
    const std::string word = TrimmedUpper(text);
    std::optional<bool> asBool;
    if (word == "TRUE") asBool = true;
    else if (word == "FALSE") asBool = false;
    else if (decimal) asBool = decimal->digits != "0";
    FUZZ_REQUIRE(dt::TextToBool(text, false) == asBool.value_or(false));
    FUZZ_REQUIRE(dt::TextToBool(text, true) == asBool.value_or(true));
    bool strict = false;
    FUZZ_REQUIRE(dt::TryTextToBool(text, strict) == asBool.has_value());
    int64_t number = 0;
    FUZZ_REQUIRE(dt::TryTextToInt(text, INT16_MIN, INT16_MAX, number) == as16.has_value());

    // A value written and read back is the same, also as a person would have typed it.
    int32_t v32 = static_cast<int32_t>(static_cast<uint32_t>(size) * 7919u);
    if (size >= 4) std::memcpy(&v32, data, 4);
    const int16_t v16 = static_cast<int16_t>(v32);
    const unsigned style = size ? data[size - 1] : 0;
    FUZZ_REQUIRE(dt::TextToInt32(std::to_string(v32), ~v32) == v32);
    FUZZ_REQUIRE(dt::TextToInt32(Decorated(v32, style), ~v32) == v32);
    FUZZ_REQUIRE(dt::TextToInt16(std::to_string(v16), static_cast<int16_t>(~v16)) == v16);
    FUZZ_REQUIRE(dt::TextToInt16(Decorated(v16, style), static_cast<int16_t>(~v16)) == v16);
    for (const bool b : {false, true}) {
        FUZZ_REQUIRE(dt::TextToBool(dt::BoolText(b), !b) == b);
        FUZZ_REQUIRE(dt::TextToBool(Decorated(b ? v32 | 1 : 0, style), !b) == b);
    }
    return 0;
}
