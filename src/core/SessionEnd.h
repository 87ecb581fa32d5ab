#pragma once
// What the main window saw of the session's end (WM_ENDSESSION), for the
// finish action that asked for it. No Windows calls.
#include <optional>

namespace dt {

enum class SessionEndResult { Ended, Cancelled, NotEnded };

// WM_ENDSESSION's wParam: true, the session ends; false, it was cancelled.
void NoteSessionEnd(bool ending);
// What was noted since the last reset; nothing when no WM_ENDSESSION came.
std::optional<bool> SessionEndSeen();
void ResetSessionEnd();

}  // namespace dt
