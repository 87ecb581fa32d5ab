#include "platform/DisplayMetrics.h"

#include <cstddef>
#include <memory>
#include <string>

#include "platform/ProcAddress.h"

namespace dt {

namespace {

// Newer than Windows 2000: looked up in the already loaded user32.dll.
template <class Function>
Function User32Function(const char* name) {
    return ProcAddress<Function>(GetModuleHandleW(L"user32.dll"), name);
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

// NONCLIENTMETRICSW as Vista and later define it: the size the DPI-aware
// call wants. Windows 2000 and XP take the shorter one this program is
// built with.
struct FullNonClientMetrics {
    NONCLIENTMETRICSW Metrics;
    int PaddedBorderWidth;
};

class SystemDisplay final : public DisplayMetrics {
public:
    int WindowDpi(HWND window) override {
        static const auto forWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
        if (window && forWindow)
            if (const UINT dpi = forWindow(window)) return static_cast<int>(dpi);
        return SystemDpi();
    }
    HFONT MessageFont(int dpi) override { return fonts_.Get(MessageLogFont(dpi)); }
    std::vector<ScreenArea> WorkAreas() override { return SystemWorkAreas(); }

private:
    FontCache fonts_;
};

std::shared_ptr<DisplayMetrics> MakeSystemDisplay() { return std::make_shared<SystemDisplay>(); }

}  // namespace

constinit Seam<DisplayMetrics> DisplayMetricsSeam(MakeSystemDisplay);

namespace {

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
    static const auto monitorInfo = User32Function<decltype(&GetMonitorInfoW)>("GetMonitorInfoW");
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitorInfo && monitorInfo(monitor, &info)) {
        const RECT& r = info.rcWork;
        reinterpret_cast<std::vector<ScreenArea>*>(areas)->push_back({r.left, r.top, r.right, r.bottom});
    }
    return TRUE;
}

}  // namespace

std::vector<ScreenArea> SystemWorkAreas() {
    std::vector<ScreenArea> areas;
    static const auto enumMonitors = User32Function<decltype(&EnumDisplayMonitors)>("EnumDisplayMonitors");
    if (enumMonitors) enumMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    if (areas.empty()) {
        RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        areas.push_back({work.left, work.top, work.right, work.bottom});
    }
    return areas;
}

int SystemDpi() {
    static const int dpi = [] {
        const WindowDC screen(nullptr);
        const int asked = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : BaseDpi;
        return asked > 0 ? asked : BaseDpi;
    }();
    return dpi;
}

LOGFONTW MessageLogFont(int dpi) {
    static const auto forDpi = User32Function<SystemParametersInfoForDpiFn>("SystemParametersInfoForDpi");
    if (forDpi) {
        FullNonClientMetrics full{};
        full.Metrics.cbSize = sizeof full;
        if (forDpi(SPI_GETNONCLIENTMETRICS, sizeof full, &full, 0, static_cast<UINT>(dpi)))
            return full.Metrics.lfMessageFont;
    }
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        LOGFONTW font = metrics.lfMessageFont;
        font.lfHeight = MulDiv(font.lfHeight, dpi, SystemDpi());
        return font;
    }
    // The Japanese system's message font, 9 points.
    LOGFONTW font{};
    font.lfHeight = -MulDiv(9, dpi, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    lstrcpynW(font.lfFaceName, L"MS UI Gothic", LF_FACESIZE);
    return font;
}

HFONT FontCache::Get(const LOGFONTW& font) {
    // The description's bytes name it: the same font is made once.
    std::wstring key(reinterpret_cast<const wchar_t*>(&font), offsetof(LOGFONTW, lfFaceName) / sizeof(wchar_t));
    key += font.lfFaceName;
    auto& slot = fonts_[key];
    if (!slot) slot = UniqueGdiObject(CreateFontIndirectW(&font));
    return static_cast<HFONT>(slot.get());
}

}  // namespace dt
