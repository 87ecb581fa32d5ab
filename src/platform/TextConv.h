#pragma once
// The one place where text changes form: UTF-8 inside the program, UTF-16 for
// the wide API, the ANSI code page where a text crosses in ANSI.
#include <string>

namespace dt {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& wide);
std::string ToAnsi(const std::string& utf8);
std::string FromAnsi(const std::string& ansi);
// The characters of utf8 that the ANSI code page cannot hold exactly (none
// stored as '?', none as a best-fit look-alike), each once, in order.
std::string CharsNotInAnsi(const std::string& utf8);

}  // namespace dt
