#pragma once
// The plug-in tasks: the DLLs of the Plugin folder that the bridge accepts
// with interface version 1.0, one task each, ahead of every other task.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "usertasks/clsDLL.h"

namespace dt {

// The kept plug-ins in folder-listing order. ReleasePlugins empties the
// cells but keeps them, so PluginDLLUpper stays until the next scan.
extern std::vector<std::shared_ptr<clsDLL>> PluginDLLs;
extern int32_t PluginDLLUpper;
// The file names of the plug-ins the last scan left out because a start
// ended inside them (the About box lists them as not usable).
extern std::vector<std::string> LeftOutPlugins;

// Scans the Plugin folder of the program folder (created when missing) and
// appends one task per kept plug-in to TaskLists.
void ScanPlugins();
void ScanPlugins(const std::string& programFolder);
void ReleasePlugins();
// Back to the state before the first scan.
void ResetPlugins();

}  // namespace dt
