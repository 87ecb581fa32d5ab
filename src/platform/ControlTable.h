#pragma once
// The controls of a form, as designed: one row per control, in tab order,
// placed in twips and converted to pixels for the display.
#include <windows.h>

#include <span>

#include "platform/Twips.h"

namespace dt {

struct ControlSpec {
    int Id;
    const wchar_t* ClassName;
    const char* Caption;  // UTF-8
    DWORD Style;          // WS_CHILD and WS_VISIBLE are added
    DWORD ExStyle;
    TwipsRect Place;
};

// Sunken frame of a text box, as a form designer gives it.
constexpr DWORD TextBoxExStyle = WS_EX_CLIENTEDGE;

// The two buttons every settings dialog ends with: "&OK" (the default button,
// Enter) and "キャンセル" (Escape).
constexpr ControlSpec OkButtonAt(TwipsRect place) {
    return {IDOK, L"BUTTON", "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, place};
}
constexpr ControlSpec CancelButtonAt(TwipsRect place) {
    return {IDCANCEL, L"BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP, 0, place};
}

// A button captioned "..." opens a file or folder dialog; screen readers
// are told this name for it.
constexpr const wchar_t* BrowseButtonReaderName = L"参照";

// Creates the controls as children of parent, at its DPI with the message
// font for it (FormLayout lays them out from there). False when one of them
// cannot be created.
bool CreateControls(HWND parent, std::span<const ControlSpec> table);

}  // namespace dt
