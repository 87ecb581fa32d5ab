// DTHOST.exe: runs one plug-in's Run in a process of its own, so that a
// plug-in that faults or never returns costs its task, never Dusktender.
//
//   DTHOST.exe "<plug-in path>"
//
// The plug-in is loaded through the DTPLUG.dll of this program's folder (never
// through the search path) by the program's own bridge code and version rule,
// Run is called on this thread, which has a message queue (as the program's
// window thread has), and the host ends. Its exit codes are in
// usertasks/PluginHostProtocol.h. No system box ever waits here: the error
// boxes are off, and a fault nobody handles ends the host with its code.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/DllSearch.h"
#include "platform/ProgramFolder.h"
#include "platform/TextConv.h"
#include "platform/TextRules.h"
#include "usertasks/PluginBridge.h"
#include "usertasks/PluginHostProtocol.h"
#include "usertasks/PluginRules.h"

namespace {

// The number the program hands M_Run (its /SAGE: default); the bridge drops it.
constexpr int32_t kSageNo = 9;

// Ends at once, with the code: nothing of a process in that state is run
// again (no DLL's unload code, no other handler, no debugger, no box).
LONG WINAPI EndWithExceptionCode(EXCEPTION_POINTERS* info) {
    TerminateProcess(GetCurrentProcess(), info->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

// The plug-in loaded and accepted, or the host's exit code.
struct Loaded {
    std::shared_ptr<dt::PluginBridge> Bridge;
    dt::PluginHandle Plugin = 0;
    uint32_t Refusal = dt::HostRunReturned;
};

Loaded Load() {
    Loaded loaded;
    const std::optional<std::string> path = dt::PluginPathOfHostCommandLine(dt::Narrow(GetCommandLineW()));
    if (!path) {
        loaded.Refusal = dt::HostNoPluginPath;
        return loaded;
    }
    loaded.Bridge = dt::MakeLibraryBridge(dt::JoinPath(dt::ProgramFolder(), "DTPLUG.dll"));
    if (!loaded.Bridge->Available()) {
        loaded.Refusal = dt::HostNoBridge;
        return loaded;
    }
    const dt::PluginHandle plugin = loaded.Bridge->LoadPlugin(dt::ToAnsi(*path));
    if (!plugin) {
        loaded.Refusal = dt::HostPluginRefused;
        return loaded;
    }
    int32_t major = 0, minor = 0;
    loaded.Bridge->M_GetPluginVersion(plugin, &major, &minor);
    if (!dt::IsAcceptedPluginVersion(major, minor)) {
        loaded.Bridge->FreePlugin(plugin);
        loaded.Refusal = dt::HostPluginVersion;
        return loaded;
    }
    loaded.Plugin = plugin;
    return loaded;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // A helper the plug-in imports is found in the System folder and the
    // program's own, never in the current folder or the PATH.
    dt::RestrictDllSearch();
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(EndWithExceptionCode);
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's message queue, before Run
    Loaded loaded;
    try {
        loaded = Load();
    } catch (...) {
        // Out of memory before the plug-in was even called: it was not loaded.
        return static_cast<int>(dt::HostPluginRefused);
    }
    if (!loaded.Plugin) return static_cast<int>(loaded.Refusal);
    // Run's own result means nothing to the program.
    loaded.Bridge->M_Run(loaded.Plugin, kSageNo);
    // Its outcome reported, the host ends at once, without unloading the
    // plug-in: no more of its code runs (a DLL_PROCESS_DETACH that waits
    // for its worker under the loader lock would hold the host for ever).
    TerminateProcess(GetCurrentProcess(), dt::HostRunReturned);
    return static_cast<int>(dt::HostRunReturned);
}
