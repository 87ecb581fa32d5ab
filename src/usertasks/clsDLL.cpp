#include "usertasks/clsDLL.h"

#include <windows.h>

#include <vector>

#include "core/AppLog.h"
#include "core/AppSettings.h"
#include "platform/DpiUnawareScope.h"
#include "platform/ValueText.h"
#include "core/StartupValues.h"
#include "platform/TextConv.h"
#include "usertasks/PluginCallMarker.h"
#include "usertasks/PluginHost.h"
#include "usertasks/PluginRules.h"

namespace dt {

namespace {

// A text buffer for the plug-in, zero-filled; the bytes past its size guard
// against a plug-in that writes one too many.
class PluginTextBuffer {
public:
    char* data() { return bytes_.data(); }
    std::string Text() const { return FromAnsi(TextBeforeNul(bytes_.data(), PluginTextSize)); }

private:
    std::vector<char> bytes_ = std::vector<char>(PluginTextSize + 16, '\0');
};

}  // namespace

clsDLL::clsDLL() : bridge_(PluginBridgeSeam.Shared()) {}

clsDLL::~clsDLL() {
    try {
        PrivateSaveSetting();
    } catch (...) {
        // A task going away must not take the program with it.
    }
    if (!hDLL_) return;
    try {
        const PluginCallScope calling(fileName_, stamp_);  // its unload code runs now
        bridge_->FreePlugin(hDLL_);
    } catch (...) {
        bridge_->FreePlugin(hDLL_);  // the marker could not be set: unloaded all the same
    }
}

void clsDLL::hDLL(PluginHandle handle) {
    hDLL_ = handle;
    for (int16_t index : {int16_t{1}, int16_t{0}}) {  // the task's name first, as the list asks it
        PluginTextBuffer buffer;
        const PluginCallScope calling(fileName_, stamp_);
        bridge_->M_GetSupportedSoftName(hDLL_, index, PluginTextSize, buffer.data());
        names_[index] = buffer.Text();
    }
    {
        PluginTextBuffer buffer;
        const PluginCallScope calling(fileName_, stamp_);
        bridge_->M_GetCopyright(hDLL_, PluginTextSize, buffer.data());
        copyright_ = buffer.Text();
    }
    {
        const PluginCallScope calling(fileName_, stamp_);
        supported_ = bridge_->M_Supported(hDLL_) != 0;
    }
    PrivateReadSetting();
}

std::string clsDLL::SupportedSoftName(int16_t index) const {
    return index == 0 || index == 1 ? names_[index] : std::string();
}

void clsDLL::PrivateReadSetting() {
    const ListPlacement placement = ReadListPlacement(fileName_);
    runEnabled_ = placement.RunEnabled;
    listIndex_ = placement.ListIndex;
}

void clsDLL::PrivateSaveSetting() {
    if (fileName_.empty()) return;
    SaveListPlacement(fileName_, ListPlacement{runEnabled_, listIndex_});
}

// Run goes to the plug-in host, a process of its own: a plug-in that faults
// or never returns costs its task, not the program. The settings dialog and
// the questions stay here (the user is there, and they are quick).
TaskOutcome clsDLL::Run(RunContext& run) {
    AddLog(PluginStartLogLine(fileName_));
    const TaskOutcome outcome = RunPluginInHost(run, filePath_, fileName_);
    AddLog(PluginEndLogLine(fileName_));
    return outcome;
}

// The window the user asked from (the main window) owns the plug-in's dialog.
// A plug-in knows nothing of DPI: its dialog is made DPI-unaware, for the
// system to scale.
void clsDLL::ShowSetting() {
    const PluginCallScope calling(fileName_, stamp_);
    const DpiUnawareScope unaware;
    bridge_->M_ShowSetting(hDLL_, reinterpret_cast<intptr_t>(GetActiveWindow()), SageNo);
}

}  // namespace dt
