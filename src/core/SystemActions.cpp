#include "core/SystemActions.h"

#include <shellapi.h>

#include "platform/SystemLibrary.h"
#include "platform/TextConv.h"
#include "core/basExitWindows.h"
#include "core/basScreenSaveActive.h"

namespace dt {

namespace {

class RealSystem : public SystemActions {
public:
    int ExitWindowsWithFlags(uint32_t flags) override { return dt::ExitWindowsWithFlags(flags); }
    void StandbyWindows(bool force) override { dt::StandbyWindows(force); }
    void SetScreenSaveActive(bool active) override { dt::SetScreenSaveActive(active); }
    void ShowMessage(HWND owner, const std::string& text, const std::string& title, UINT icon) override {
        MessageBoxW(owner, Widen(text).c_str(), Widen(title).c_str(), MB_OK | icon);
    }
    void ShellOpen(HWND owner, const std::string& file, const std::string& folder) override {
        // ANSI, as the help file and the page are opened; the result is not used.
        static const auto shellExecute = SystemFunction<decltype(&ShellExecuteA)>(L"shell32.dll", "ShellExecuteA");
        if (!shellExecute) return;
        shellExecute(owner, "Open", ToAnsi(file).c_str(), "", folder.empty() ? "" : ToAnsi(folder).c_str(),
                      SW_SHOWNORMAL);
    }
    void Beep() override { MessageBeep(0xFFFFFFFF); }
};

std::shared_ptr<SystemActions> MakeRealSystem() { return std::make_shared<RealSystem>(); }

}  // namespace

constinit Seam<SystemActions> SystemActionsSeam(MakeRealSystem);

SystemActions& System() { return SystemActionsSeam.Get(); }

}  // namespace dt
