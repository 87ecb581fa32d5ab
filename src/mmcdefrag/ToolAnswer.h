#pragma once
// Everything the automation sends to the tool's windows waits a few seconds
// at most (kToolAnswerSeconds): a tool whose window thread stops answering
// must never freeze the program. A tool found not answering is logged and
// ends the automation (DefragStop::NoAnswer); the task then ends the tool.
#include <windows.h>

#include <optional>

namespace dt {

// The window's answer; nothing when the tool did not answer in time (noted as
// above). A window that is gone answers 0.
std::optional<LRESULT> SendToTool(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const char* step);
// True when the tool's thread answers a message that asks nothing; false
// (noted as above) when it does not in time. For after a call whose failure
// may mean that the tool has stopped answering.
bool ToolAnswers(HWND window, const char* step);
// Sets another program's window style, which the system does by sending
// the window the style messages: the change is made on a thread of its own
// while this one goes on handling messages. False (noted as above) when
// the change was not done in time.
bool SetStyleWithin(HWND window, LONG style, const char* step);

// True once the tool has been found not answering in this run: nothing is
// sent to it any more.
bool ToolFoundHung();

}  // namespace dt
