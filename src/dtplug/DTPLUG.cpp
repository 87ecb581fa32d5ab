// DTPLUG.dll keeps no state: the caller holds the plug-in's module handle,
// and every call looks the plug-in's export up again by name. It links
// without the C runtime, so its only imports are the kernel's loader
// functions.
#include "dtplug/DTPLUG.h"

#include "dtplugin.h"
#include "platform/ProcAddress.h"

namespace {

constexpr INT_PTR kNoAnswer = -1;

// The plug-in's export of that name, or nullptr for plug-in 0 or a missing one.
template <class Fn>
Fn PluginExport(INT_PTR plugin, const char* name) {
    return dt::ProcAddress<Fn>(reinterpret_cast<HMODULE>(plugin), name);
}

}  // namespace

extern "C" {

// The entry point in place of the C runtime's: nothing to set up or tear down.
BOOL WINAPI DllMainCRTStartup(HINSTANCE, DWORD, LPVOID) { return TRUE; }

INT_PTR WINAPI LoadPlugin(LPCSTR path) {
    HMODULE plugin = LoadLibraryA(path);
    if (!plugin) return 0;
    if (GetProcAddress(plugin, "GetPluginVersion")) return reinterpret_cast<INT_PTR>(plugin);
    FreeLibrary(plugin);
    return 0;
}

INT_PTR WINAPI FreePlugin(INT_PTR plugin) {
    FreeLibrary(reinterpret_cast<HMODULE>(plugin));
    return 0;
}

INT_PTR WINAPI M_GetPluginVersion(INT_PTR plugin, LONG* major, LONG* minor) {
    auto fn = PluginExport<DtGetPluginVersionProc>(plugin, "GetPluginVersion");
    return fn ? fn(major, minor) : kNoAnswer;
}

INT_PTR WINAPI M_GetSupportedSoftName(INT_PTR plugin, LONG index, LONG size, LPSTR buffer) {
    auto fn = PluginExport<DtGetSupportedSoftNameProc>(plugin, "GetSupportedSoftName");
    return fn ? fn(index, size, buffer) : kNoAnswer;
}

INT_PTR WINAPI M_GetCopyright(INT_PTR plugin, LONG size, LPSTR buffer) {
    auto fn = PluginExport<DtGetCopyrightProc>(plugin, "GetCopyright");
    return fn ? fn(size, buffer) : kNoAnswer;
}

INT_PTR WINAPI M_Supported(INT_PTR plugin) {
    auto fn = PluginExport<DtSupportedProc>(plugin, "Supported");
    return fn ? fn() : kNoAnswer;
}

INT_PTR WINAPI M_ShowSetting(INT_PTR plugin, INT_PTR owner, LONG) {
    auto fn = PluginExport<DtShowSettingProc>(plugin, "ShowSetting");
    return fn ? fn(reinterpret_cast<HWND>(owner)) : kNoAnswer;
}

INT_PTR WINAPI M_Run(INT_PTR plugin, LONG) {
    auto fn = PluginExport<DtRunProc>(plugin, "Run");
    return fn ? fn() : kNoAnswer;
}

}  // extern "C"
