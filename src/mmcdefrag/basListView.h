#pragma once
#include <windows.h>

namespace dt {

// Number of items of a list view, in this process or another; 0 when the
// window does not exist or does not answer in time (then noted as a tool
// that stopped answering, mmcdefrag/ToolAnswer.h).
LONG GetListItemCount(HWND listView);

}  // namespace dt
