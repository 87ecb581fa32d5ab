#pragma once
#include <windows.h>

namespace dt {

// Number of items of a list view, in this process or another; 0 when the
// window does not exist.
LONG GetListItemCount(HWND listView);

}  // namespace dt
