#pragma once
// The progress shown on a window's taskbar button (Windows 7 on). Where the
// taskbar has no progress (earlier systems, Wine without it), nothing.
#include <windows.h>

#include <cstdint>

namespace dt {

enum class TaskbarState { None, Normal, Error };

void SetTaskbarProgress(HWND window, TaskbarState state, uint32_t done, uint32_t total);

}  // namespace dt
