#include "WinTestSupport.h"

#include <fstream>
#include <sstream>

#include "app/AutoRunHandOver.h"
#include "app/FinishActionRules.h"
#include "app/RunRecord.h"
#include "core/SessionEnd.h"
#include "core/basApps.h"
#include "core/StartupValues.h"
#include "platform/TextConv.h"
#include "mmcdefrag/basDefragMMC.h"
#include "tasks/ToolJobNotice.h"
#include "tasks/basChkdsk.h"
#include "usertasks/basCustom.h"
#include "usertasks/PlantedFiles.h"
#include "usertasks/basDLL.h"

namespace dttest {

void ResetProgramGlobals() {
    dt::ResetTaskLists();
    dt::ResetCustomTasks();
    dt::ResetPlugins();
    dt::ResetPlantedFiles();
    dt::ResetChkdsk();
    dt::ResetDefragMMC();
    dt::ResetFinishWatch();
    dt::ResetAutoRunHandOver();
    dt::ResetRunRecord();
    dt::ResetSessionEnd();
    dt::ResetStartup();
    dt::ResetToolWithoutJobNotice();
}

std::string MakeTempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    // Wine gives the same process ids again in every new session: a folder
    // left by an earlier run is never reused.
    static unsigned counter = 0;
    for (;;) {
        const std::wstring folder = std::wstring(base) + L"dt-test-" + std::to_wstring(GetCurrentProcessId()) +
                                    L"-" + std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(++counter);
        if (CreateDirectoryW(folder.c_str(), nullptr)) return dt::Narrow(folder);
        if (GetLastError() != ERROR_ALREADY_EXISTS) return dt::Narrow(folder);
    }
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(dt::Widen(path).c_str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(dt::Widen(path).c_str(), std::ios::binary);
    out << bytes;
}

}  // namespace dttest
