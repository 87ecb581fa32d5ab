#pragma once
// The snap-in defragmenter's windows as the automation sees them: found by
// their classes and titles, pressed and closed with posted keys and clicks,
// and its questions answered from a fixed table.
#include <windows.h>

#include <string>

namespace dt {

// Set by the last GetDefragWindowHandles; nullptr when not found.
extern HWND hWndMMCMain;
extern HWND hWndDefragButton;
extern HWND hWndDriveList;

// The dialog walk: 0 over the top-level windows, 1 over one dialog's
// children (hWndEnumDialog).
extern LONG EnumMode;
extern HWND hWndEnumDialog;

// Finds the tool's main frame, defragment button and drive list, logs the
// three handles; true when all three are there.
bool GetDefragWindowHandles();
// True when the tool's main frame exists now (the stored handle is untouched).
bool IsDefragWindowOpen();
// Alt+F4 to the main frame; false when there is none.
bool CloseDefragWindow();
// Space to the defragment button when it is enabled; false when there is no button.
bool PushDefragButton();
// True when the window's style lacks the disabled bit; a handle that names
// no window reads as enabled.
bool IsWindowActive(HWND window);
// Sets or clears only the disabled bit of the style; the window gets no
// enable message. False when the window's thread did not take the change in
// time (the tool stopped answering, ToolAnswer.h).
bool SetWindowEnabledStyle(HWND window, bool enable);
// Clicks 閉じる in the tool's completion dialog; true when it was clicked.
bool CloseCompleteDialog();

// The dialog auto-responder: the callback of both walks, the walk over one
// dialog, the table lookup and the click.
BOOL CALLBACK DefragWndEnumProc(HWND window, LPARAM value);
void EnumDialogControls(HWND dialog);
void AnswerDefragDialog(HWND dialog, const std::string& text);
void PushDialogButton(HWND dialog, const std::string& caption);

// Back to the start: no handles, the walk over the top-level windows.
void ResetDefragWindows();

}  // namespace dt
