#include "app/basWindowPos.h"

#include "platform/Twips.h"
#include "core/SettingsStore.h"
#include "platform/ValueText.h"
#include "app/WindowPlacement.h"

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
    int32_t left = 0, top = 0;
    PlaceOnScreen(stored, PixelsToTwipsX(GetSystemMetrics(SM_CXSCREEN)),
                  PixelsToTwipsY(GetSystemMetrics(SM_CYSCREEN)), left, top);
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
