#include "platform/CaptionFit.h"

#include <algorithm>

#include "platform/TextConv.h"
#include "platform/WinHandles.h"
#include "platform/WindowBase.h"

namespace dt {

namespace {

// Lower case: the system's classes are named in any case.
std::wstring ClassOf(HWND control) {
    wchar_t name[32] = {};
    GetClassNameW(control, name, 32);
    std::wstring lower = name;
    for (wchar_t& c : lower)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return lower;
}

std::wstring TextOf(HWND control) {
    const int n = GetWindowTextLengthW(control);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    GetWindowTextW(control, text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    return text;
}

// The text's size in the control's font: on one line, or wrapped at width.
SIZE TextSize(HWND control, const std::wstring& text, UINT format, int width) {
    const WindowDC dc(control);
    const SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT r{0, 0, width, 0};
    DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

int LineHeight(HWND control) {
    const WindowDC dc(control);
    const SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    return metrics.tmHeight;
}

}  // namespace

std::optional<CaptionFit> MeasureCaption(HWND control, int dpi) {
    const std::wstring kind = ClassOf(control);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    RECT client{}, outer{};
    GetClientRect(control, &client);
    GetWindowRect(control, &outer);
    const SIZE has{client.right, client.bottom};
    const auto scaled = [dpi](int pixelsAt96) { return MulDiv(pixelsAt96, dpi, 96); };
    const std::wstring text = TextOf(control);
    if (kind == L"static") {
        const LONG type = style & SS_TYPEMASK;
        if (text.empty() || (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP &&
                             type != SS_SIMPLE))
            return std::nullopt;
        const UINT prefix = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
        const bool wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
        const SIZE needed = TextSize(control, text, prefix | DT_EXPANDTABS | (wraps ? DT_WORDBREAK : DT_SINGLELINE),
                                     has.cx);
        return CaptionFit{needed, has};
    }
    if (kind == L"button") {
        const LONG type = style & BS_TYPEMASK;
        if (text.empty() || type == BS_GROUPBOX || type == BS_OWNERDRAW) return std::nullopt;
        SIZE needed = TextSize(control, text, DT_SINGLELINE, 0);
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
            // The raised edge and the focus rectangle inside it.
            needed.cx += 2 * scaled(3);
            needed.cy += 2 * scaled(3);
        } else {
            // A check box or an option button: the box, the gap, the focus rectangle.
            needed.cx += scaled(13) + scaled(4) + 2;
            needed.cy = std::max<LONG>(needed.cy + 2, scaled(13));
        }
        return CaptionFit{needed, has};
    }
    if (kind == L"edit" && !(style & ES_MULTILINE)) {
        // One line of text within the sunken edge and the box's own margin.
        const LONG frame = (outer.bottom - outer.top) - has.cy;
        return CaptionFit{SIZE{0, LineHeight(control) + frame + 2}, SIZE{has.cx, outer.bottom - outer.top}};
    }
    return std::nullopt;
}

namespace {

struct Walk {
    int Dpi;
    double Growth = 1.0;
    std::vector<std::string>* Lines = nullptr;
};

BOOL CALLBACK MeasureChild(HWND child, LPARAM param) {
    try {
        auto& walk = *reinterpret_cast<Walk*>(param);
        const auto fit = MeasureCaption(child, walk.Dpi);
        if (!fit || fit->Fits()) return TRUE;
        const auto ratio = [](LONG needed, LONG has) { return has > 0 ? double(needed) / double(has) : 4.0; };
        walk.Growth = std::max({walk.Growth, ratio(fit->Needed.cx, fit->Has.cx), ratio(fit->Needed.cy, fit->Has.cy)});
        if (walk.Lines)
            walk.Lines->push_back(std::to_string(GetDlgCtrlID(child)) + " \"" + GetWindowTextUtf8(child) +
                                  "\" needs " + std::to_string(fit->Needed.cx) + "x" + std::to_string(fit->Needed.cy) +
                                  ", has " + std::to_string(fit->Has.cx) + "x" + std::to_string(fit->Has.cy));
    } catch (...) {
    }
    return TRUE;
}

Walk WalkChildren(HWND parent, int dpi, std::vector<std::string>* lines) {
    Walk walk{dpi, 1.0, lines};
    EnumChildWindows(parent, MeasureChild, reinterpret_cast<LPARAM>(&walk));
    return walk;
}

}  // namespace

double GrowthToFit(HWND parent, int dpi) { return WalkChildren(parent, dpi, nullptr).Growth; }

std::vector<std::string> CaptionsThatDoNotFit(HWND parent, int dpi) {
    std::vector<std::string> lines;
    WalkChildren(parent, dpi, &lines);
    return lines;
}

}  // namespace dt
