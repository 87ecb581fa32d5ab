#pragma once
// What the program and its plug-in host DTHOST.exe agree on: the host's
// command line and the codes it ends with. No Windows calls.
//
// The host ends with:
//   0    Run returned (whatever it answered: the program ignores it)
//   251  no plug-in path on its command line
//   252  the bridge DTPLUG.dll beside it could not be loaded
//   253  the bridge refused the plug-in (LoadPlugin gave 0)
//   254  the plug-in reports another interface version than 1.0
//   an exception code (0xC0000005...): a fault nobody handled, ended by the
//        host's unhandled-exception filter
// Anything else is the plug-in's own doing (it ended the process itself).
#include <cstdint>
#include <optional>
#include <string>

namespace dt {

enum PluginHostExit : uint32_t {
    HostRunReturned = 0,
    HostNoPluginPath = 251,
    HostNoBridge = 252,
    HostPluginRefused = 253,
    HostPluginVersion = 254,
};

// The host's file name; it lies beside the program and its DTPLUG.dll.
constexpr const char* PluginHostFileName = "DTHOST.exe";

// A process ended by an exception nobody handled ends with the exception's
// code. Every such code has the top (severity) bit set: errors 0xC...
// (access violation, stack overflow, a C++ exception of another compiler)
// and warnings 0x8... (a breakpoint left in a plug-in, a misaligned access).
// The host's own codes are small, so the two never meet.
bool IsExceptionExitCode(uint32_t exitCode);

// "<host>" "<plug-in path>": both quoted, either may hold blanks.
std::string PluginHostCommandLine(const std::string& hostPath, const std::string& pluginPath);

// The plug-in path of the host's whole command line (its own program first,
// quoted or not, then the path, quoted or not); nothing when none is given.
std::optional<std::string> PluginPathOfHostCommandLine(const std::string& commandLine);

}  // namespace dt
