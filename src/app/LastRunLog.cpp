#include "app/LastRunLog.h"

#include <windows.h>

#include "app/frmLog.h"
#include "core/AppSettings.h"
#include "core/SystemActions.h"
#include "platform/TextConv.h"
#include "platform/TextRules.h"
#include "tasks/basFileExist.h"

namespace dt {

namespace {

std::string LastRunLogFolder() {
    const std::string base = System().LocalAppDataFolder();
    return base.empty() ? std::string() : JoinPath(base, AppTitle);
}

}  // namespace

std::string LastRunLogPath() {
    const std::string folder = LastRunLogFolder();
    return folder.empty() ? std::string() : JoinPath(folder, "LastRun.log");
}

void KeepLastRunLog(const frmLog& log) {
    if (!log.LogFile().empty()) return;
    const std::string folder = LastRunLogFolder();
    if (folder.empty()) return;
    CreateDirectoryW(Widen(folder).c_str(), nullptr);  // already there is no error
    log.SaveTo(JoinPath(folder, "LastRun.log"));
}

bool CanOpenLastRunLog() {
    const std::string path = LastRunLogPath();
    return !path.empty() && FileExist(path) && System().HasTextFileProgram();
}

}  // namespace dt
