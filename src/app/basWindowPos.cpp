#include "app/basWindowPos.h"

#include "platform/DisplayMetrics.h"
#include "platform/Twips.h"
#include "core/SettingsStore.h"
#include "platform/ValueText.h"
#include "platform/ScreenPlacement.h"

namespace dt {

namespace {
const char* const kSection = "WindowPos";
const std::string kName = "frmMain";  // only the main window is placed
}

void RestoreWindowPos(HWND window, const std::string& appName) {
    RECT r{};
    GetWindowRect(window, &r);
    const std::string& name = kName;
    auto read = [&](const char* suffix, int current) {
        return TextToInt32(Store().Read(appName, kSection, name + suffix, std::to_string(current)), current);
    };
    const WindowRect stored{read("_Left", PixelsToTwipsX(r.left)), read("_Top", PixelsToTwipsY(r.top)),
                            read("_Width", PixelsToTwipsX(r.right - r.left)),
                            read("_Height", PixelsToTwipsY(r.bottom - r.top))};
    // The monitors in the stored place's unit.
    std::vector<ScreenArea> areas;
    for (const ScreenArea& a : Display().WorkAreas())
        areas.push_back({PixelsToTwipsX(a.Left), PixelsToTwipsY(a.Top), PixelsToTwipsX(a.Right), PixelsToTwipsY(a.Bottom)});
    int32_t left = 0, top = 0;
    PlaceOnScreen(stored, areas, left, top);
    SetWindowPos(window, nullptr, TwipsToPixelsX(left), TwipsToPixelsY(top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SaveWindowPos(HWND window, const std::string& appName) {
    RECT r{};
    GetWindowRect(window, &r);
    const std::string& name = kName;
    Store().Write(appName, kSection, name + "_Left", std::to_string(PixelsToTwipsX(r.left)));
    Store().Write(appName, kSection, name + "_Top", std::to_string(PixelsToTwipsY(r.top)));
}

}  // namespace dt
