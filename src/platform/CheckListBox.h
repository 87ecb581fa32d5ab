#pragma once
// A list box with a check box in front of each row (owner-drawn). A click on
// the box or the space bar toggles the tick and notifies the parent with
// WM_COMMAND / CheckChanged; selection changes notify with LBN_SELCHANGE.
// A row may carry a short mark, drawn in a column of its own before the box,
// and one row may stand out (its text bold). The box is the theme's where
// themes are on. Disabled, the list still draws its rows in the normal text
// colours and without the selection: it is read, not used, then.
// Screen readers are told each row's text (with its mark) and whether it is
// ticked.
// The list box is created from its form's control table with Style, then
// attached; the object lets go of it (and destroys it) when it goes.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ReaderText.h"
#include "platform/WinHandles.h"

namespace dt {

class CheckListBox {
public:
    // CheckRefused: the user tried to change the tick of a fixed row.
    enum : WORD { CheckChanged = 0x0F00, CheckRefused = 0x0F01 };
    static constexpr DWORD Style = WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                                   LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;

    CheckListBox() = default;
    ~CheckListBox();
    CheckListBox(const CheckListBox&) = delete;
    CheckListBox& operator=(const CheckListBox&) = delete;

    // Takes over a list box created with Style.
    bool Attach(HWND listBox);
    HWND Handle() const { return hwnd_; }

    int AddItem(const std::string& text, LPARAM data, bool checked);
    void Reset();
    int Count() const;
    int Selected() const;
    void Select(int index);
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);  // does not notify
    // A fixed row's tick is drawn greyed and the user cannot change it.
    bool Fixed(int index) const;
    void SetFixed(int index, bool fixed);
    std::string Text(int index) const;
    void SetText(int index, const std::string& text);
    // The mark is drawn, not part of the row's text.
    std::string Mark(int index) const;
    void SetMark(int index, const std::string& mark);
    void ClearMarks();
    // Where a row's box is drawn (and a click toggles it), in the list's client area.
    RECT BoxRect(int index) const;
    // The row drawn bold; -1 for none.
    void SetEmphasis(int index);
    int Emphasis() const { return emphasis_; }
    LPARAM Data(int index) const;
    void SetData(int index, LPARAM data);

    // The parent hands on its owner-draw messages; a result when they were
    // this list's (WM_MEASUREITEM comes while the list is being created, so
    // before Attach it answers for any owner-drawn list box).
    std::optional<LRESULT> OnParentMessage(UINT msg, WPARAM wParam, LPARAM lParam) const;
    void OnMeasureItem(MEASUREITEMSTRUCT& measure) const;
    void OnDrawItem(const DRAWITEMSTRUCT& draw) const;

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Detach();
    void Toggle(int index);
    void InvalidateRow(int index);
    std::wstring DrawnText(int index) const;
    int BoxSize() const;
    int MarkWidth() const;
    RECT BoxInRow(const RECT& row, int markWidth) const;
    int RowHeight() const;
    void FitRows();
    void DrawBox(HDC dc, const RECT& box, bool checked, bool enabled) const;
    HFONT BoldFont() const;
    void ForgetTheme() const;

    HWND hwnd_ = nullptr;
    WNDPROC original_ = nullptr;
    std::vector<bool> checks_;
    std::vector<std::wstring> marks_;  // as many as checks_
    std::vector<bool> fixed_;          // as many as checks_
    int emphasis_ = -1;
    mutable UniqueGdiObject bold_;
    mutable HANDLE theme_ = nullptr;  // HTHEME; none where themes are off
    mutable bool themeAsked_ = false;
    ReaderText reader_;
};

}  // namespace dt
