#pragma once
// Small text helpers shared by the pure rules. No Windows calls.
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

// folder + "\" (unless the folder already ends in one) + name.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace dt
