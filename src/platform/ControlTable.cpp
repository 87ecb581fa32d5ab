#include "platform/ControlTable.h"

#include <string_view>

#include "platform/DisplayMetrics.h"
#include "platform/ReaderText.h"
#include "platform/TextConv.h"

namespace dt {

namespace {

bool IsBrowseButton(const ControlSpec& c) {
    return std::wstring_view(c.ClassName) == L"BUTTON" && std::string_view(c.Caption) == "...";
}

}  // namespace

bool CreateControls(HWND parent, std::span<const ControlSpec> table) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const int dpi = Display().WindowDpi(parent);
    HFONT font = Display().MessageFont(dpi);
    for (const ControlSpec& c : table) {
        HWND child = CreateWindowExW(c.ExStyle, c.ClassName, Widen(c.Caption).c_str(),
                                     WS_CHILD | WS_VISIBLE | c.Style, TwipsToPixels(c.Place.Left, dpi),
                                     TwipsToPixels(c.Place.Top, dpi), TwipsToPixels(c.Place.Width, dpi),
                                     TwipsToPixels(c.Place.Height, dpi), parent,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.Id)), instance, nullptr);
        if (!child) return false;
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (IsBrowseButton(c)) {
            // Read aloud, "..." says nothing of what the button does.
            ReaderText reader;
            reader.Name = [](long part) -> std::optional<std::wstring> {
                if (part != CHILDID_SELF) return std::nullopt;
                return std::wstring(BrowseButtonReaderName);
            };
            DescribeForReaders(child, std::move(reader));
        }
    }
    return true;
}

}  // namespace dt
