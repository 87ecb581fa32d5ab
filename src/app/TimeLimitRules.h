#pragma once
// What the time-limit dialog accepts: whole minutes, 0 for none. No Windows
// calls.
#include <optional>
#include <string>

namespace dt {

// The minutes typed into the dialog: decimal digits (full-width ones too, as
// a Japanese input method types them), blanks around them allowed; nothing
// for an empty text, a negative number or anything else.
std::optional<int> ParseTimeLimitMinutes(const std::string& text);

// The refusal of OK for a text that gives no minutes; nothing otherwise.
std::optional<std::string> TimeLimitProblem(const std::string& text);

}  // namespace dt
