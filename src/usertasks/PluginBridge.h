#pragma once
// The program's side of the plug-in bridge DTPLUG.dll: its eight exports,
// bound by name at the first call. Every argument and result is one
// pointer-sized value; texts cross in the ANSI code page.
#include <cstdint>
#include <string>

#include "platform/Seam.h"

namespace dt {

using PluginHandle = intptr_t;  // the plug-in's module handle; 0 for none

class PluginBridge {
public:
    virtual ~PluginBridge() = default;
    // False when the bridge library cannot be loaded: every call then fails.
    virtual bool Available() = 0;
    virtual PluginHandle LoadPlugin(const std::string& ansiPath) = 0;
    virtual intptr_t FreePlugin(PluginHandle plugin) = 0;
    virtual intptr_t M_GetPluginVersion(PluginHandle plugin, int32_t* major, int32_t* minor) = 0;
    virtual intptr_t M_GetSupportedSoftName(PluginHandle plugin, int32_t index, int32_t size, char* buffer) = 0;
    virtual intptr_t M_GetCopyright(PluginHandle plugin, int32_t size, char* buffer) = 0;
    virtual intptr_t M_Supported(PluginHandle plugin) = 0;
    virtual intptr_t M_ShowSetting(PluginHandle plugin, intptr_t owner, int32_t number) = 0;
    virtual intptr_t M_Run(PluginHandle plugin, int32_t number) = 0;
};

// DTPLUG.dll of the program folder: never through the general DLL search
// path, so a DLL planted in the current folder or on the PATH never loads.
// Tests put the bridge of their build here.
extern Seam<PluginBridge> PluginBridgeSeam;
PluginBridge& Bridge();

// The bridge library at that full path, loaded at the first call.
std::shared_ptr<PluginBridge> MakeLibraryBridge(const std::string& libraryPath);

}  // namespace dt
