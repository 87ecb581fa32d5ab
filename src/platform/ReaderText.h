#pragma once
// What a screen reader is told of a control beyond what the system's own
// accessible object knows: a name for a button whose caption says nothing
// aloud ("..."), the rows of a list that draws its own rows, the tick of a
// row. Everything else (roles, places, focus, selection) stays the system's.
//
// The control answers WM_GETOBJECT with the system's object wrapped; the
// text is asked for at each call, so it is always the control's present
// one, and a reader that holds the object after the control is gone gets
// the system's answers only. oleacc and oleaut32 are bound when a reader
// first asks: the release's import list stays that of Windows 2000.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace dt {

struct ReaderText {
    // The name of the control (child 0) or of its row n (child n, from 1);
    // nullopt leaves the system's.
    std::function<std::optional<std::wstring>(long child)> Name;
    // State bits (STATE_SYSTEM_CHECKED...) added to the system's for a row.
    std::function<long(long child)> ExtraState;
    // How many rows, where the system cannot count them (a list without strings).
    std::function<long()> Rows;
};

// Gives the control this text for readers, for the rest of its life (a
// second call replaces it). False when the control is no window.
bool DescribeForReaders(HWND control, ReaderText text);

// For a control with a window procedure of its own: the text it keeps
// (nullptr takes it back, as the control's owner lets go of it), and the
// answer to WM_GETOBJECT, or nullopt to leave the message to the system.
void SetReaderText(HWND control, const ReaderText* text);
std::optional<LRESULT> AnswerForReaders(HWND control, WPARAM wParam, LPARAM lParam);

}  // namespace dt
