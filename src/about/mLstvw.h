#pragma once
// The list-view messages the About box needs, each sent with its ANSI record.
#include <windows.h>
#include <commctrl.h>

namespace dt {

LRESULT ListViewInsertColumn(HWND window, int column, const LVCOLUMNA& record);
LRESULT ListViewSetColumn(HWND window, int column, const LVCOLUMNA& record);
LRESULT ListViewInsertItem(HWND window, const LVITEMA& record);
LRESULT ListViewSetItem(HWND window, const LVITEMA& record);
LRESULT ListViewSetImageList(HWND window, HIMAGELIST imageList, int whichList);

}  // namespace dt
