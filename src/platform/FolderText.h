#pragma once
// Rules for folder texts, on UTF-8 text (so a Shift_JIS trail byte 0x5C is
// never taken for a backslash). No Windows calls.
#include <string>

namespace dt {

// The text up to its first NUL, with one backslash added unless it already
// ends in one: "C:\WINDOWS" -> "C:\WINDOWS\", "C:\" stays "C:\".
std::string FolderWithBackslash(const std::string& folder);

// The folder the folder browser is asked to select: one trailing backslash
// removed ("D:\Data\" -> "D:\Data"); empty text stays empty.
std::string BrowseInitialFolderText(const std::string& folder);

}  // namespace dt
