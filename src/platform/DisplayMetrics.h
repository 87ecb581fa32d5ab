#pragma once
// The resolution each window is drawn at, the message font made for it, and
// the monitors' work areas.
// Windows 10 and later give each monitor its own DPI (GetDpiForWindow);
// earlier systems have one DPI for the whole screen. Behind a seam, so that
// a test can lay the forms out at another DPI, with a larger font or on
// other monitors than the machine it runs on has.
#include <windows.h>

#include <map>
#include <vector>

#include "platform/ScreenPlacement.h"
#include "platform/Seam.h"
#include "platform/WinHandles.h"

namespace dt {

constexpr int BaseDpi = 96;

class DisplayMetrics {
public:
    virtual ~DisplayMetrics() = default;
    // The DPI window is drawn at; for nullptr (a window not made yet), the
    // system's DPI.
    virtual int WindowDpi(HWND window) = 0;
    // The system's message font at dpi; owned by the service, kept while it lives.
    virtual HFONT MessageFont(int dpi) = 0;
    // Each monitor's work area (without the taskbar), in screen pixels.
    virtual std::vector<ScreenArea> WorkAreas() = 0;
};

extern Seam<DisplayMetrics> DisplayMetricsSeam;
inline DisplayMetrics& Display() { return DisplayMetricsSeam.Get(); }

// The monitors' work areas as the system gives them: each monitor's where
// the system has monitors (Windows 98 and 2000 on), else the screen's.
std::vector<ScreenArea> SystemWorkAreas();

// The system's DPI (the screen's, as every program saw it before per-monitor DPI).
int SystemDpi();
// The message font's description as the system gives it for dpi: asked for
// that DPI where the system can (Windows 10 1607 and later), else the
// system's own scaled from the system DPI.
LOGFONTW MessageLogFont(int dpi);

// Fonts made from descriptions, one per description, kept while the cache lives.
class FontCache {
public:
    HFONT Get(const LOGFONTW& font);

private:
    std::map<std::wstring, UniqueGdiObject> fonts_;
};

}  // namespace dt
