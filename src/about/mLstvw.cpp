#include "about/mLstvw.h"

namespace dt {

LRESULT ListViewInsertColumn(HWND window, int column, const LVCOLUMNA& record) {
    return SendMessageA(window, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&record));
}

LRESULT ListViewSetColumn(HWND window, int column, const LVCOLUMNA& record) {
    return SendMessageA(window, LVM_SETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&record));
}

LRESULT ListViewInsertItem(HWND window, const LVITEMA& record) {
    return SendMessageA(window, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&record));
}

LRESULT ListViewSetItem(HWND window, const LVITEMA& record) {
    return SendMessageA(window, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&record));
}

LRESULT ListViewSetImageList(HWND window, HIMAGELIST imageList, int whichList) {
    return SendMessageA(window, LVM_SETIMAGELIST, static_cast<WPARAM>(whichList), reinterpret_cast<LPARAM>(imageList));
}

}  // namespace dt
