#pragma once
// Which plug-in the program is calling inside its own process, kept where a
// crash cannot take it away: a plug-in that takes the program down (while
// it loads, in a name query, in its settings dialog) is left out from the
// next start on, until its file changes, and the program comes up with
// everything else. The marker is one value of the per-user settings store
// (section PluginCall, key Calling), set before each call and cleared after
// it; a plug-in left out is one value of section PluginLeftOut, named after
// its file.
#include <string>

#include "usertasks/PluginFaultRules.h"

namespace dt {

// The marker for the life of one call into a plug-in. A call made while
// another is under way (a plug-in's dialog pumps messages) marks its own
// plug-in, and the one before is marked again after it.
class PluginCallScope {
public:
    PluginCallScope(const std::string& fileName, const PluginFileStamp& stamp);
    ~PluginCallScope();
    PluginCallScope(const PluginCallScope&) = delete;
    PluginCallScope& operator=(const PluginCallScope&) = delete;

private:
    std::string previous_;
};

// A marker found at a scan was left by a start that ended inside that
// plug-in: the plug-in is left out from now on, and the marker cleared.
void TakeLeftPluginCall();
// True when the plug-in of this file was left out and its file has not
// changed since; the record of a file that changed is dropped.
bool IsPluginLeftOut(const std::string& fileName, const PluginFileStamp& stamp);

}  // namespace dt
