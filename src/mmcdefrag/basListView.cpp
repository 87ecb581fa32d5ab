#include "mmcdefrag/basListView.h"

#include <commctrl.h>

namespace dt {

LONG GetListItemCount(HWND listView) { return static_cast<LONG>(SendMessageA(listView, LVM_GETITEMCOUNT, 0, 0)); }

}  // namespace dt
