#include "app/MainSettings.h"

#include "core/AppSettings.h"

namespace dt {

namespace {
const char* const kRunShutdown = "RunShutdown";
const char* const kFinishAction = "FinishAction";
const char* const kForce = "Force";
const char* const kFinishCountdown = "FinishCountdown";
const char* const kScreenSaverOff = "ScreenSaverOff";
const char* const kAutoEnd = "AutoEnd";
}  // namespace

MainSettings MainSettings::Read() {
    const MainSettings defaults;
    MainSettings settings;
    settings.RunShutdown = ReadAppBool(kRunShutdown, defaults.RunShutdown);
    settings.Finish.Action = ReadAppInt(kFinishAction, defaults.Finish.Action);
    settings.Finish.Force = ReadAppBool(kForce, defaults.Finish.Force);
    settings.Finish.CountdownSeconds =
        SaneFinishCountdown(ReadAppInt(kFinishCountdown, defaults.Finish.CountdownSeconds));
    settings.ScreenSaverOff = ReadAppBool(kScreenSaverOff, defaults.ScreenSaverOff);
    settings.AutoEnd = ReadAppBool(kAutoEnd, defaults.AutoEnd);
    return settings;
}

void MainSettings::Save() const {
    SaveAppSetting(kRunShutdown, RunShutdown);
    SaveAppSetting(kFinishAction, static_cast<int>(Finish.Action));
    SaveAppSetting(kForce, Finish.Force);
    SaveAppSetting(kFinishCountdown, static_cast<int>(Finish.CountdownSeconds));
    SaveAppSetting(kScreenSaverOff, ScreenSaverOff);
    SaveAppSetting(kAutoEnd, AutoEnd);
}

}  // namespace dt
