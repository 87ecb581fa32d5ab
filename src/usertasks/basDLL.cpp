#include "usertasks/basDLL.h"

#include <windows.h>

#include "core/AppLog.h"
#include "core/basApps.h"
#include "platform/ProgramFolder.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"
#include "platform/TextRules.h"
#include "usertasks/PluginRules.h"

namespace dt {

std::vector<std::shared_ptr<clsDLL>> PluginDLLs;
int32_t PluginDLLUpper = -1;

namespace {

// A folder, and a hidden or system file (a copy the user never saw, a file
// the system keeps there), is not a plug-in.
constexpr DWORD kNotAPlugin = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// The ordinary files of the folder matching *.dll, in the system's order.
std::vector<std::string> DllFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    const UniqueFind search(FindFirstFileW(Widen(JoinPath(folder, "*.dll")).c_str(), &found));
    if (!search) return names;
    do {
        if (!(found.dwFileAttributes & kNotAPlugin)) names.push_back(Narrow(found.cFileName));
    } while (FindNextFileW(search.get(), &found));
    return names;
}

}  // namespace

void ScanPlugins() { ScanPlugins(ProgramFolder()); }

void ScanPlugins(const std::string& programFolder) {
    PluginDLLUpper = -1;
    PluginDLLs.clear();
    const std::string folder = JoinPath(programFolder, "Plugin\\");
    CreateDirectoryW(Widen(folder).c_str(), nullptr);  // already there is no error
    const std::vector<std::string> files = DllFilesIn(folder);
    if (files.empty()) return;
    PluginBridge& bridge = Bridge();
    if (!bridge.Available()) {
        AddLog(PluginBridgeMissingLogLine(JoinPath(programFolder, "DTPLUG.dll")));
        return;
    }
    for (const std::string& file : files) {
        const PluginHandle handle = bridge.LoadPlugin(ToAnsi(folder + file));
        if (!handle) {
            AddLog(PluginRefusedLogLine(file));
            continue;
        }
        int32_t major = 0, minor = 0;
        bridge.M_GetPluginVersion(handle, &major, &minor);
        if (!IsAcceptedPluginVersion(major, minor)) {
            AddLog(PluginVersionLogLine(file, major, minor));
            bridge.FreePlugin(handle);
            continue;
        }
        auto task = std::make_shared<clsDLL>();
        task->FileName(file);
        task->hDLL(handle);
        PluginDLLs.push_back(task);
        PluginDLLUpper = static_cast<int32_t>(PluginDLLs.size()) - 1;
        AppendTask(task);
    }
}

void ReleasePlugins() {
    for (auto& plugin : PluginDLLs) plugin.reset();
}

void ResetPlugins() {
    PluginDLLs.clear();
    PluginDLLUpper = -1;
}

}  // namespace dt
