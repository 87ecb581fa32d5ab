#pragma once
// Text onto the system's clipboard, and back (for the tests and for pasting).
#include <windows.h>

#include <string>

namespace dt {

// Replaces the clipboard's content with text (UTF-8) as Unicode text;
// false when the clipboard could not be opened or the memory not had.
bool PutTextOnClipboard(HWND owner, const std::string& text);
// The clipboard's Unicode text as UTF-8; empty when there is none.
std::string TextOnClipboard(HWND owner);

}  // namespace dt
