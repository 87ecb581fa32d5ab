#pragma once

namespace dt {

// Switches the screen saver on or off for this session only (not written to
// the user profile, not broadcast).
void SetScreenSaveActive(bool active);

}  // namespace dt
