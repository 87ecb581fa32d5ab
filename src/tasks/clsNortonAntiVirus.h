#pragma once
// Built-in task "Norton AntiVirus": a virus scan by the installed scanner,
// found through its installed folder in the registry, read afresh each time.
#include "tasks/BuiltinTask.h"

namespace dt {

class clsNortonAntiVirus : public BuiltinTask {
public:
    clsNortonAntiVirus();
    ~clsNortonAntiVirus() override;

    bool Exist() override;
    TaskOutcome Run(RunContext& run) override;
    void ShowSetting() override;
    void PrivateReadSetting() override;
    void PrivateSaveSetting() override;
    std::string Settings(const std::string& settingName) override;

    std::string CommandLineToRun() const;

    int16_t Path = 1;  // 0 all drives but floppies, 1 all local drives but floppies, 2 the folders of PathText
    std::string PathText;
    std::string CommandLine;  // further options, as typed
};

// The scanner's installed folder: value "NAVNT" of
// HKEY_LOCAL_MACHINE\SOFTWARE\Symantec\InstalledApps; empty when absent.
std::string NortonInstalledFolder();

}  // namespace dt
