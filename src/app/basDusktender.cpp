#include "app/basDusktender.h"

#include <windows.h>
#include <commctrl.h>

#include <exception>
#include <memory>

#include "platform/MessagePump.h"
#include "platform/TextConv.h"
#include "core/AppSettings.h"
#include "core/Options.h"
#include "app/AutoRunHandOver.h"
#include "app/CommandLineRules.h"
#include "app/CrashRecord.h"
#include "app/FleetSummary.h"
#include "app/NightEventLog.h"
#include "app/RecordDelivery.h"
#include "app/SummaryRules.h"
#include "app/LastRunLog.h"
#include "app/NightGuard.h"
#include "app/RunReport.h"
#include "app/ScheduleTaskCommand.h"
#include "core/RegistryPolicies.h"
#include "core/RegistrySettingsStore.h"
#include "app/SingleInstance.h"
#include "app/TaskListBuild.h"
#include "app/frmLog.h"
#include "app/frmMain.h"
#include "core/SystemActions.h"
#include "platform/AdminRights.h"

namespace dt {

namespace {

void ShowMessage(const std::string& text, UINT icon) { System().ShowMessage(nullptr, text, AppTitle, icon); }

void ParseCommandLine() {
    const CommandLineResult result = ParseCommandLineText(StripProgramPath(Narrow(GetCommandLineW())));
    for (const CommandLineStep& step : result.Steps) {
        AddLog(step.LogText);
        if (step.WarningText.empty()) continue;
        if (result.AutoRun)
            AddLog(UnattendedWarningLine(step.WarningText));
        else
            ShowMessage(step.WarningText, MB_ICONEXCLAMATION);
    }
    SageNo = result.SageNo;
    AutoRun = result.AutoRun;
}

int RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageOf(msg);
    return static_cast<int>(msg.wParam);
}

// The user's settings, and over them what an administrator set by policy.
void UseRegistrySettings() {
    SettingsStoreSeam.Set(std::make_shared<RegistrySettingsStore>());
    PolicySeam.Set(std::make_shared<RegistryPolicies>());
}

}  // namespace

int Main() {
    // The manifest asks for common controls 6, which must be set up before
    // the first window or message box (on XP).
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // The scheduled night exported, or changed by the elevated copy the
    // schedule dialog started: no window, no second start, an exit code.
    if (const auto command = ParseTaskCommand(StripProgramPath(Narrow(GetCommandLineW())))) {
        UseRegistrySettings();
        return RunTaskCommand(*command);
    }
    // An administrator's summary of the shared folder: no window, no night.
    if (const auto folder = ParseSummaryOption(StripProgramPath(Narrow(GetCommandLineW()))))
        return RunSummaryCommand(*folder);
    // The night's guard, started by a run: it is no second start of the program.
    if (const auto guard = ParseGuardOptions(StripProgramPath(Narrow(GetCommandLineW())))) {
        UseRegistrySettings();
        return RunGuard(*guard);
    }
    SingleInstance instance;
    if (!instance.Acquire()) {
        // Nobody is there to close a box at a scheduled start: the open
        // window takes the night (or logs why not), and this start ends.
        if (ParseCommandLineText(StripProgramPath(Narrow(GetCommandLineW()))).AutoRun) {
            if (const auto reason = HandOverAutoRun()) {
                // Said where the morning looks: the night's record.
                AddToLastRunLog(HandOverFailedLine(*reason));
                return ExitNotStarted;
            }
            return 0;
        }
        ShowMessage("二重起動できません。", MB_ICONSTOP);
        return 0;
    }
    UseRegistrySettings();

    frmLog log;
    log.Load();
    log.SetLogFile(ReadTextOption(Option::LogFile));
    // From here on a fault of the program's own (or of a plug-in called
    // inside it) leaves its line in the log and the record.
    CrashRecord crash(log);
    try {
        ParseCommandLine();
        const std::string lastRun = ReadLastRunRecord();
        ReportUnfinishedLastRun(lastRun);
        // Quietly, and only where the program may (elevated): the event log's texts.
        RegisterEventLogSource();
        DeliverOwedRecord();

        // Released before the window and the log go, on every way out.
        const TaskListsScope tasks;

        // The log is owned by the main window (referred to once it exists).
        frmMain main([&log, &main] { log.Show(main.Handle()); },
                     [&main](bool duringRun) {
                         // Closed during a run: end at once; the running tool is left alone.
                         if (duringRun) ExitProcess(AutoRun ? main.Night().ExitCode() : 0);
                         PostQuitMessage(0);
                     },
                     [&log] { return BeginLastRunLog(log); });
        const CrashRecord::PutBack putBack(crash, [&main] { main.PutBackAfterRun(); });
        // The elevated successor of this start must not find it still running.
        main.Night().SetElevatedRestart([&instance](const std::string& options) {
            instance.Release();
            const uint32_t error = AdminRightsSeam.Get().StartElevated(options);
            if (error != 0) instance.Acquire();
            return error;
        });
        main.SetLastRun(LastRunReportLine(lastRun));
        if (!main.Load(AutoRun)) return AutoRun ? ExitNotStarted : 1;
        // An automatic run showed the window before it started; showing it again
        // would undo what the user did to it meanwhile (a minimised window).
        if (!AutoRun) {
            ShowWindow(main.Handle(), SW_SHOWNORMAL);
            UpdateWindow(main.Handle());
        }
        RunMessageLoop();
        // For the scheduler's "last result": how the unattended night went.
        return AutoRun ? main.Night().ExitCode() : 0;
    } catch (const std::exception& error) {
        // An automatic run left by such an exception would otherwise end the night without a word.
        crash.RecordInternalError(error.what());
    } catch (...) {
        crash.RecordInternalError("不明な例外");
    }
    return 1;
}

}  // namespace dt
