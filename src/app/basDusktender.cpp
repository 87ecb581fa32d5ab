#include "basDusktender.h"

#include <windows.h>

#include <memory>

#include "../platform/MessagePump.h"
#include "../platform/TextConv.h"
#include "AppSettings.h"
#include "CommandLineRules.h"
#include "RegistrySettingsStore.h"
#include "SingleInstance.h"
#include "TaskListBuild.h"
#include "frmLog.h"
#include "frmMain.h"

namespace dt {

int16_t SageNo = 0;
bool AutoRun = false;

namespace {

void ShowMessage(const std::string& text, UINT icon) {
    MessageBoxW(nullptr, Widen(text).c_str(), Widen(AppTitle).c_str(), MB_OK | icon);
}

void ParseCommandLine() {
    const CommandLineResult result = ParseCommandLineText(StripProgramPath(Narrow(GetCommandLineW())));
    for (const CommandLineStep& step : result.Steps) {
        AddLog(step.LogText);
        if (!step.WarningText.empty()) ShowMessage(step.WarningText, MB_ICONEXCLAMATION);
    }
    SageNo = result.SageNo;
    AutoRun = result.AutoRun;
}

int RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageOf(msg);
    return static_cast<int>(msg.wParam);
}

}  // namespace

int Main() {
    SingleInstance instance;
    if (!instance.Acquire()) {
        ShowMessage("二重起動できません。", MB_ICONSTOP);
        return 0;
    }
    SetStore(std::make_shared<RegistrySettingsStore>());

    frmLog log;
    log.Load();
    log.SetLogFile(ReadAppSetting("LogFile", ""));
    ParseCommandLine();

    BuildTaskLists();

    frmMain main([&log] { log.Show(); },
                 [](bool duringRun) {
                     // Closed during a run: end at once; the running tool is left alone.
                     if (duringRun) ExitProcess(0);
                     PostQuitMessage(0);
                 });
    if (!main.Load(AutoRun)) return 1;
    ShowWindow(main.Handle(), SW_SHOWNORMAL);
    UpdateWindow(main.Handle());
    return RunMessageLoop();
}

}  // namespace dt

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        return dt::Main();
    } catch (...) {
        return 1;
    }
}
