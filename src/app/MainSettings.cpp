/*
 * Reads and saves the main window's six settings one option at a time, with Read and Save covering
 * the same options.
 */
#include "app/MainSettings.h"

#include "core/Options.h"

namespace dt {

MainSettings MainSettings::Read() {
    MainSettings settings;
    settings.RunShutdown = ReadBoolOption(Option::RunShutdown);
    settings.Finish.Action = ReadNumberOption(Option::FinishAction);
    settings.Finish.Force = ReadBoolOption(Option::Force);
    // Only the countdown is checked: a stored 5000 or -1 reads as 60, while 0 to 3600 passes
    // unchanged.
    settings.Finish.CountdownSeconds = SaneFinishCountdown(ReadNumberOption(Option::FinishCountdown));
    settings.ScreenSaverOff = ReadBoolOption(Option::ScreenSaverOff);
    settings.AutoEnd = ReadBoolOption(Option::AutoEnd);
    return settings;
}

void MainSettings::Save() const {
    SaveOption(Option::RunShutdown, RunShutdown);
    SaveOption(Option::FinishAction, Finish.Action);
    SaveOption(Option::Force, Finish.Force);
    SaveOption(Option::FinishCountdown, Finish.CountdownSeconds);
    SaveOption(Option::ScreenSaverOff, ScreenSaverOff);
    SaveOption(Option::AutoEnd, AutoEnd);
}

}  // namespace dt
