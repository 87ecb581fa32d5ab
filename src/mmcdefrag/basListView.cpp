#include "mmcdefrag/basListView.h"

#include <commctrl.h>

#include "mmcdefrag/ToolAnswer.h"

namespace dt {

LONG GetListItemCount(HWND listView) {
    return static_cast<LONG>(SendToTool(listView, LVM_GETITEMCOUNT, 0, 0, "リストビューの項目数の取得").value_or(0));
}

}  // namespace dt
