#pragma once
// The one place where text changes form: UTF-8 inside the program, UTF-16 for
// the wide API, the ANSI code page where a text crosses in ANSI.
#include <string>

namespace dt {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& wide);
std::string ToAnsi(const std::string& utf8);
std::string FromAnsi(const std::string& ansi);

}  // namespace dt
