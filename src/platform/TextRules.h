#pragma once
// Small text helpers shared by the pure rules. No Windows calls.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dt {

// Splits at every separator; n separators give n + 1 pieces.
std::vector<std::string> SplitText(const std::string& text, char separator);

// Removes leading and trailing blanks (spaces and tabs).
std::string TrimBlanks(const std::string& text);

// Upper-cases a to z only; other bytes (UTF-8 sequences among them) are kept.
std::string ToUpperAscii(std::string text);

// Case-insensitive comparison of ASCII letters.
bool EqualsIgnoreCase(const std::string& a, const std::string& b);

// The text before its first NUL, or the whole text when it holds none.
std::string TrimAtNull(const std::string& text);

// A whole number typed into a dialog: decimal digits (full-width ones too,
// as a Japanese input method types them), blanks around them allowed, from 0
// to high; nothing for an empty text, a negative number or anything else.
std::optional<int64_t> ParseTypedWholeNumber(const std::string& text, int64_t high);

// folder + "\" (unless the folder already ends in one) + name.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace dt
