#pragma once
// The checker's output: one line at a time on standard output, converted
// from UTF-8 to the ANSI code page (Shift_JIS on a Japanese Windows), which
// is what a console and a redirected file of this system expect.
#include <string>

namespace dtcheck {

void Say(const std::string& utf8Line);

}  // namespace dtcheck
