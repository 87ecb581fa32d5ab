#pragma once
// The answer to CHKDSK's console question: while a drive is checked, a
// one-second timer looks for the CHKDSK console and posts the answer chosen
// in the Chkdsk task's settings (Y or N) followed by Enter, so that an
// unattended night never hangs on a prompt.
#include <windows.h>

#include "platform/ThreadTimer.h"

namespace dt {

// The CHKDSK console found by the last search; nullptr when none.
extern HWND ChkdskConsoleWnd;
// Set while a tick runs: a tick never runs inside another.
extern bool ChkdskTimerBusy;
// The answer timer, running only while a drive is checked.
extern ThreadTimer ChkdskTimer;

void StartChkdskTimer();
void StopChkdskTimer();

void CALLBACK ChkdskTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time);
BOOL CALLBACK ChkdskConsoleEnumProc(HWND window, LPARAM parameter);

// Back to the state before the first check: no timer, no console, not busy.
void ResetChkdsk();

}  // namespace dt
