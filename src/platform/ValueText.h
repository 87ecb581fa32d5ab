#pragma once
// Text forms of stored values: True/False for booleans, decimal for numbers.
// Readers fall back to their default when a stored text cannot be converted,
// so a hand-edited or damaged value never stops the program.
#include <cstdint>
#include <string>

namespace dt {

std::string BoolText(bool value);  // "True" / "False"

// "True"/"False" in any case, or a whole number (0 false, others true).
bool TextToBool(const std::string& text, bool fallback);

// Decimal text with an optional sign, surrounding blanks allowed; anything
// else, or a value outside the type's range, gives the fallback.
int32_t TextToInt32(const std::string& text, int32_t fallback);
int16_t TextToInt16(const std::string& text, int16_t fallback);

// Strict forms for readers that must know whether the text was valid.
bool TryTextToBool(const std::string& text, bool& value);
bool TryTextToInt(const std::string& text, int64_t low, int64_t high, int64_t& value);

}  // namespace dt
