#include "usertasks/basDLL.h"

#include <windows.h>

#include "core/AppLog.h"
#include "core/basApps.h"
#include "platform/ObjectRights.h"
#include "platform/ProgramFolder.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"
#include "platform/TextRules.h"
#include "usertasks/PluginCallMarker.h"
#include "usertasks/PlantedFiles.h"
#include "usertasks/PluginRules.h"

namespace dt {

std::vector<std::shared_ptr<clsDLL>> PluginDLLs;
int32_t PluginDLLUpper = -1;
std::vector<std::string> LeftOutPlugins;

namespace {

// A folder, and a hidden or system file (a copy the user never saw, a file
// the system keeps there), is not a plug-in.
constexpr DWORD kNotAPlugin = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

struct DllFile {
    std::string Name;
    PluginFileStamp Stamp;  // what a call into it is marked with
};

// The ordinary files of the folder matching *.dll, in the system's order.
std::vector<DllFile> DllFilesIn(const std::string& folder) {
    std::vector<DllFile> files;
    WIN32_FIND_DATAW found{};
    const UniqueFind search(FindFirstFileW(Widen(JoinPath(folder, "*.dll")).c_str(), &found));
    if (!search) return files;
    do {
        if (found.dwFileAttributes & kNotAPlugin) continue;
        const ULARGE_INTEGER size{{found.nFileSizeLow, found.nFileSizeHigh}};
        const ULARGE_INTEGER written{{found.ftLastWriteTime.dwLowDateTime, found.ftLastWriteTime.dwHighDateTime}};
        files.push_back({Narrow(found.cFileName), {size.QuadPart, written.QuadPart}});
    } while (FindNextFileW(search.get(), &found));
    return files;
}

// Loads the plug-in and asks its version, as one call into it; its handle,
// or 0 (and a line) when it is not kept.
PluginHandle LoadKept(PluginBridge& bridge, const std::string& folder, const std::string& file,
                      const PluginFileStamp& stamp) {
    const PluginCallScope calling(file, stamp);
    const PluginHandle handle = bridge.LoadPlugin(ToAnsi(folder + file));
    if (!handle) {
        AddLog(PluginRefusedLogLine(file));
        return 0;
    }
    int32_t major = 0, minor = 0;
    bridge.M_GetPluginVersion(handle, &major, &minor);
    if (!IsAcceptedPluginVersion(major, minor)) {
        AddLog(PluginVersionLogLine(file, major, minor));
        bridge.FreePlugin(handle);
        return 0;
    }
    return handle;
}

}  // namespace

void ScanPlugins() { ScanPlugins(ProgramFolder()); }

void ScanPlugins(const std::string& programFolder) {
    PluginDLLUpper = -1;
    PluginDLLs.clear();
    LeftOutPlugins.clear();
    PlantedPlugins.clear();
    TakeLeftPluginCall();
    const std::string folder = JoinPath(programFolder, "Plugin\\");
    CreateFolderForCode(folder);  // already there is no error
    const std::vector<DllFile> files = DllFilesIn(folder);
    if (files.empty()) return;
    PluginBridge& bridge = Bridge();
    if (!bridge.Available()) {
        AddLog(PluginBridgeMissingLogLine(JoinPath(programFolder, "DTPLUG.dll")));
        return;
    }
    for (const auto& [file, stamp] : files) {
        // Code another user could have put there never runs as an administrator.
        if (LeftOutAsPlanted(folder + file, {programFolder, JoinPath(programFolder, "Plugin")})) {
            PlantedPlugins.push_back(file);
            continue;
        }
        if (IsPluginLeftOut(file, stamp)) {
            AddLog(PluginLeftOutLogLine(file));
            LeftOutPlugins.push_back(file);
            continue;
        }
        const PluginHandle handle = LoadKept(bridge, folder, file, stamp);
        if (!handle) continue;
        auto task = std::make_shared<clsDLL>();
        task->FileName(file);
        task->FilePath(folder + file);
        task->FileStamp(stamp);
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
    LeftOutPlugins.clear();
}

}  // namespace dt
