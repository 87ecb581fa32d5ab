#pragma once
// A second start with /AUTORUN (what a scheduled night does) while the
// program is already open: the night is handed to the open window through a
// registered window message, instead of a box that would wait all night.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace dt {

// The message the open main window answers; wParam and lParam are 0.
UINT AutoRunHandOverMessage();
enum : LRESULT { HandOverAccepted = 1, HandOverRefused = 2 };

// The second start's side: finds the open main window (waiting a little for
// one that is still starting) and asks it. Nothing when it answered (taken,
// or refused with its own line in its log); otherwise why it could not be
// asked, for the record.
std::optional<std::string> HandOverAutoRun();
// "自動実行を受け付けられませんでした:<reason>".
std::string HandOverFailedLine(const std::string& reason);

// The open window's side: what it logs and answers. running: a run is
// going, which is not interrupted. Accepted, the run is to start once the
// window is idle (no modal form open).
LRESULT AnswerAutoRunHandOver(bool running);

// How long a night taken over waits for the window to be idle (a dialog or
// a box the user left open) before it is given up: 30 minutes. Tests make
// it short; ResetAutoRunHandOver puts it back.
extern uint32_t HandOverWaitLimitMs;
void ResetAutoRunHandOver();
// "ダイアログが開いていたため、別の起動からの自動実行を行いませんでした".
std::string HandOverGivenUpLine();

}  // namespace dt
