#include "platform/CheckListBox.h"

#include <algorithm>

#include "platform/CallbackBoundary.h"
#include "platform/TextConv.h"
#include "platform/ControlTable.h"
#include "platform/DisplayMetrics.h"
#include "platform/Fonts.h"
#include "platform/SystemLibrary.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {
const wchar_t* const kSelfProperty = L"DusktenderCheckListBox";

// The visual styles' functions, bound at run time: Windows 2000 has no
// uxtheme.dll, and there the classic box is drawn.
using OpenThemeDataFn = HANDLE(WINAPI*)(HWND, LPCWSTR);
using CloseThemeDataFn = HRESULT(WINAPI*)(HANDLE);
using DrawThemeBackgroundFn = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, const RECT*);
constexpr int kCheckBoxPart = 3;  // BP_CHECKBOX
// CBS_UNCHECKEDNORMAL, CBS_UNCHECKEDDISABLED, CBS_CHECKEDNORMAL, CBS_CHECKEDDISABLED
int CheckBoxState(bool checked, bool enabled) { return checked ? (enabled ? 5 : 8) : (enabled ? 1 : 4); }

}  // namespace

CheckListBox::~CheckListBox() {
    ForgetTheme();
    if (HWND list = hwnd_) {
        Detach();
        DestroyWindow(list);
    }
}

bool CheckListBox::Attach(HWND listBox) {
    if (!listBox || hwnd_) return false;
    hwnd_ = listBox;
    SetPropW(hwnd_, kSelfProperty, this);
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
    reader_.Name = [this](long child) -> std::optional<std::wstring> {
        if (child < 1) return std::nullopt;
        return DrawnText(static_cast<int>(child - 1));  // read as drawn
    };
    reader_.ExtraState = [this](long child) -> long {
        return Checked(static_cast<int>(child - 1)) ? STATE_SYSTEM_CHECKED : 0;
    };
    reader_.Rows = [this] { return static_cast<long>(Count()); };
    SetReaderText(hwnd_, &reader_);
    FitRows();
    return true;
}

int CheckListBox::RowHeight() const {
    TEXTMETRICW metrics{};
    const WindowDC dc(hwnd_);
    HGDIOBJ font = hwnd_ ? reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)) : nullptr;
    {
        const SelectedObject selected(dc.get(), font ? font : DefaultGuiFont());
        GetTextMetricsW(dc.get(), &metrics);
    }
    return std::max<int>(metrics.tmHeight + 2, BoxSize() + 2);
}

// As wide as the widest mark in the list's font (the marks are full-width).
int CheckListBox::MarkWidth() const {
    const WindowDC dc(hwnd_);
    HGDIOBJ font = hwnd_ ? reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)) : nullptr;
    const SelectedObject selected(dc.get(), font ? font : DefaultGuiFont());
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), L"\u25CB", 1, &extent);  // ○
    return extent.cx + 4;
}

HFONT CheckListBox::BoldFont() const {
    if (!bold_) {
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd_, WM_GETFONT, 0, 0));
        LOGFONTW logFont{};
        if (!GetObjectW(font ? font : DefaultGuiFont(), sizeof logFont, &logFont)) return nullptr;
        logFont.lfWeight = FW_BOLD;
        bold_.reset(CreateFontIndirectW(&logFont));
    }
    return static_cast<HFONT>(bold_.get());
}

void CheckListBox::ForgetTheme() const {
    static const auto close = SystemFunction<CloseThemeDataFn>(L"uxtheme.dll", "CloseThemeData");
    if (theme_ && close) close(theme_);
    theme_ = nullptr;
    themeAsked_ = false;
}

void CheckListBox::DrawBox(HDC dc, const RECT& box, bool checked, bool enabled) const {
    if (!themeAsked_) {
        themeAsked_ = true;
        static const auto open = SystemFunction<OpenThemeDataFn>(L"uxtheme.dll", "OpenThemeData");
        theme_ = open ? open(hwnd_, L"BUTTON") : nullptr;
    }
    static const auto draw = SystemFunction<DrawThemeBackgroundFn>(L"uxtheme.dll", "DrawThemeBackground");
    if (theme_ && draw && SUCCEEDED(draw(theme_, dc, kCheckBoxPart, CheckBoxState(checked, enabled), &box, nullptr)))
        return;
    RECT classic = box;
    DrawFrameControl(dc, &classic, DFC_BUTTON,
                     DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE));
}

void CheckListBox::FitRows() {
    if (hwnd_) SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, RowHeight());
}

int CheckListBox::AddItem(const std::string& text, LPARAM data, bool checked) {
    const int index = static_cast<int>(
        SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(text).c_str())));
    if (index < 0) return index;
    SendMessageW(hwnd_, LB_SETITEMDATA, index, data);
    checks_.insert(checks_.begin() + index, checked);
    marks_.insert(marks_.begin() + index, std::wstring());
    fixed_.insert(fixed_.begin() + index, false);
    return index;
}

void CheckListBox::Reset() {
    SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
    checks_.clear();
    marks_.clear();
    fixed_.clear();
}

int CheckListBox::Count() const { return static_cast<int>(SendMessageW(hwnd_, LB_GETCOUNT, 0, 0)); }

int CheckListBox::Selected() const { return static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)); }

void CheckListBox::Select(int index) { SendMessageW(hwnd_, LB_SETCURSEL, index, 0); }

bool CheckListBox::Checked(int index) const {
    return index >= 0 && index < static_cast<int>(checks_.size()) && checks_[index];
}

bool CheckListBox::Fixed(int index) const {
    return index >= 0 && index < static_cast<int>(fixed_.size()) && fixed_[index];
}

void CheckListBox::SetFixed(int index, bool fixed) {
    if (index < 0 || index >= static_cast<int>(fixed_.size()) || fixed_[index] == fixed) return;
    fixed_[index] = fixed;
    InvalidateRow(index);
}

void CheckListBox::SetChecked(int index, bool checked) {
    if (index < 0 || index >= static_cast<int>(checks_.size())) return;
    if (checks_[index] == checked) return;
    checks_[index] = checked;
    InvalidateRow(index);
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd_, OBJID_CLIENT, index + 1);
}

void CheckListBox::InvalidateRow(int index) {
    RECT item{};
    if (SendMessageW(hwnd_, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) != LB_ERR)
        InvalidateRect(hwnd_, &item, TRUE);
}

std::string CheckListBox::Mark(int index) const {
    return index >= 0 && index < static_cast<int>(marks_.size()) ? Narrow(marks_[index]) : std::string();
}

void CheckListBox::SetMark(int index, const std::string& mark) {
    if (index < 0 || index >= static_cast<int>(marks_.size())) return;
    const std::wstring wide = Widen(mark);
    if (marks_[index] == wide) return;
    marks_[index] = wide;
    InvalidateRow(index);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd_, OBJID_CLIENT, index + 1);  // read with its mark
}

// The mark of an ended run before the row's text.
std::wstring CheckListBox::DrawnText(int index) const {
    const std::wstring text = Widen(Text(index));
    if (index < 0 || index >= static_cast<int>(marks_.size()) || marks_[index].empty()) return text;
    return marks_[index] + L" " + text;
}

void CheckListBox::SetEmphasis(int index) {
    if (index == emphasis_) return;
    const int old = emphasis_;
    emphasis_ = index;
    if (old >= 0) InvalidateRow(old);
    if (index >= 0) InvalidateRow(index);
}

void CheckListBox::ClearMarks() {
    for (int i = 0; i < static_cast<int>(marks_.size()); ++i)
        if (!marks_[i].empty()) SetMark(i, "");
}

std::string CheckListBox::Text(int index) const {
    const LRESULT n = SendMessageW(hwnd_, LB_GETTEXTLEN, index, 0);
    if (n == LB_ERR) return {};
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    SendMessageW(hwnd_, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(n));
    return Narrow(text);
}

void CheckListBox::SetText(int index, const std::string& text) {
    if (index < 0 || index >= Count()) return;
    const LPARAM data = Data(index);
    const int selected = Selected();
    SendMessageW(hwnd_, LB_DELETESTRING, index, 0);
    SendMessageW(hwnd_, LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(Widen(text).c_str()));
    SendMessageW(hwnd_, LB_SETITEMDATA, index, data);
    if (selected == index) Select(index);
}

LPARAM CheckListBox::Data(int index) const { return SendMessageW(hwnd_, LB_GETITEMDATA, index, 0); }

void CheckListBox::SetData(int index, LPARAM data) { SendMessageW(hwnd_, LB_SETITEMDATA, index, data); }

std::optional<LRESULT> CheckListBox::OnParentMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
    const int id = hwnd_ ? GetDlgCtrlID(hwnd_) : -1;
    if (msg == WM_MEASUREITEM) {
        auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (measure.CtlType != ODT_LISTBOX || (id != -1 && static_cast<int>(wParam) != id)) return std::nullopt;
        OnMeasureItem(measure);
        return TRUE;
    }
    if (msg == WM_DRAWITEM && hwnd_ && static_cast<int>(wParam) == id) {
        OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return std::nullopt;
}

// The system's check box, at the list's DPI.
int CheckListBox::BoxSize() const {
    return MulDiv(GetSystemMetrics(SM_CYMENUCHECK), Display().WindowDpi(hwnd_), SystemDpi());
}

void CheckListBox::OnMeasureItem(MEASUREITEMSTRUCT& measure) const {
    measure.itemHeight = static_cast<UINT>(RowHeight());
}

RECT CheckListBox::BoxInRow(const RECT& row, int markWidth) const {
    const int box = BoxSize();
    RECT boxRect{row.left + markWidth + 2, row.top + (row.bottom - row.top - box) / 2, 0, 0};
    boxRect.right = boxRect.left + box;
    boxRect.bottom = boxRect.top + box;
    return boxRect;
}

RECT CheckListBox::BoxRect(int index) const {
    RECT row{};
    if (SendMessageW(hwnd_, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&row)) == LB_ERR) return {};
    return BoxInRow(row, MarkWidth());
}

// [mark] [box] text: the mark in a column of its own, apart from the tick.
void CheckListBox::OnDrawItem(const DRAWITEMSTRUCT& draw) const {
    if (draw.itemID == static_cast<UINT>(-1)) return;
    const int index = static_cast<int>(draw.itemID);
    const bool enabled = IsWindowEnabled(hwnd_) != FALSE;
    // Disabled during a run: the selection of before means nothing then.
    const bool selected = enabled && (draw.itemState & ODS_SELECTED) != 0;
    HDC dc = draw.hDC;
    const RECT row = draw.rcItem;
    FillRect(dc, &row, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const int markWidth = MarkWidth();
    if (index < static_cast<int>(marks_.size()) && !marks_[index].empty()) {
        RECT markRect{row.left + 2, row.top, row.left + markWidth, row.bottom};
        DrawTextW(dc, marks_[index].c_str(), static_cast<int>(marks_[index].size()), &markRect,
                  DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }
    RECT boxRect = BoxInRow(row, markWidth);
    DrawBox(dc, boxRect, Checked(index), enabled && !Fixed(index));
    const std::wstring text = Widen(Text(index));
    const SelectedObject font(dc, index == emphasis_ && BoldFont() ? BoldFont() : GetCurrentObject(dc, OBJ_FONT));
    RECT textRect = row;
    textRect.left = boxRect.right + 4;
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    textRect.right = std::min<LONG>(row.right, textRect.left + extent.cx + 4);
    if (selected) FillRect(dc, &textRect, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT inner = textRect;
    inner.left += 2;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if ((draw.itemState & ODS_FOCUS) && selected) DrawFocusRect(dc, &textRect);
}

void CheckListBox::Toggle(int index) {
    if (index < 0 || index >= Count()) return;
    const bool fixed = Fixed(index);
    if (!fixed) SetChecked(index, !Checked(index));
    HWND parent = GetParent(hwnd_);
    const int id = GetDlgCtrlID(hwnd_);
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, fixed ? CheckRefused : CheckChanged),
                 reinterpret_cast<LPARAM>(hwnd_));
}

void CheckListBox::Detach() {
    SetReaderText(hwnd_, nullptr);
    RemovePropW(hwnd_, kSelfProperty);
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    hwnd_ = nullptr;
}

LRESULT CALLBACK CheckListBox::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<CheckListBox*>(GetPropW(hwnd, kSelfProperty));
    if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
    const WNDPROC original = self->original_;
    // Our own work is the only part that can throw: a toggle that fails
    // leaves the box as it was.
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const LRESULT result = CallWindowProcW(original, hwnd, msg, wParam, lParam);
        RanWithoutException([&] {
            const LRESULT hit = SendMessageW(hwnd, LB_ITEMFROMPOINT, 0, lParam);
            // The box and a little around it; not the mark's column.
            const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            RECT box = self->BoxRect(LOWORD(hit));
            InflateRect(&box, 2, 2);
            box.top = std::min(box.top, at.y);  // the whole row's height
            box.bottom = std::max(box.bottom, at.y + 1);
            if (HIWORD(hit) == 0 && PtInRect(&box, at)) self->Toggle(LOWORD(hit));
        });
        return result;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            RanWithoutException([&] { self->Toggle(self->Selected()); });
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L' ') return 0;
        break;
    case WM_GETOBJECT:
        if (const std::optional<LRESULT> answer = AnswerForReaders(hwnd, wParam, lParam)) return *answer;
        break;
    case WM_SETFONT: {
        // Rows as high as the new font (and the box at the list's DPI) need.
        const LRESULT result = CallWindowProcW(original, hwnd, msg, wParam, lParam);
        RanWithoutException([&] {
            self->bold_.reset();
            self->FitRows();
        });
        return result;
    }
    case WM_THEMECHANGED:
        self->ForgetTheme();
        break;
    case WM_NCDESTROY:
        self->Detach();
        break;
    }
    return CallWindowProcW(original, hwnd, msg, wParam, lParam);
}

}  // namespace dt
