#pragma once
// The finish action: its label in the list, its window caption and its flags.
#include <cstdint>
#include <optional>
#include <string>

namespace dt {

// 0 shutdown, 1 restart, 2 log off, 3 standby, 4 message only.
extern int32_t FinishAction;
extern bool Force;
// Back to the values before the settings are read: shutdown, not forced.
void ResetFinishAction();

// What the finish-action dialog edits.
struct FinishChoice {
    int32_t Action = 0;
    bool Force = false;
};

// The finish row's label; nothing for an action outside 0 to 4.
std::optional<std::string> FinishLabel(int32_t action, bool force);

// What PerformFinishStep does for an action: the caption shown first, then
// ExitWindowsEx with Flags, standby, or the closing message.
struct FinishStep {
    enum Kind { ExitWindows, Standby, Message } What;
    std::string Caption;  // empty: the application title
    uint32_t Flags = 0;   // for ExitWindows
};
std::optional<FinishStep> FinishStepFor(int32_t action, bool force);

// The lines of the notice on forcing, joined by CR LF.
std::string ForceNoticeText();

}  // namespace dt
