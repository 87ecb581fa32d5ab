#pragma once
// A list view of this process filled and read through its messages: the test
// windows and stand-ins that play another program's list.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace dttest {

// A list view with the common controls' classes registered first.
inline HWND CreateListView(HWND parent, const wchar_t* title, DWORD style, int x, int y, int width, int height) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    return CreateWindowExW(0, WC_LISTVIEWW, title, style, x, y, width, height, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Column COLUMN of that width, with a header text when one is given.
inline void InsertListColumn(HWND list, int column, int width, const wchar_t* header = nullptr) {
    LVCOLUMNW record{};
    record.mask = LVCF_WIDTH | (header ? LVCF_TEXT : 0);
    record.cx = width;
    record.pszText = const_cast<wchar_t*>(header);
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&record));
}

// Appends a row: the first column's text, then the next columns'. Its index, or -1.
inline int AddListRow(HWND list, const std::vector<std::wstring>& cells) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    item.pszText = const_cast<wchar_t*>(cells.empty() ? L"" : cells[0].c_str());
    const int row = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    for (size_t column = 1; row >= 0 && column < cells.size(); ++column) {
        item.iSubItem = static_cast<int>(column);
        item.pszText = const_cast<wchar_t*>(cells[column].c_str());
        SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    return row;
}

// One cell's text; empty for a row or column that is not there.
inline std::wstring ListCellText(HWND list, int row, int column = 0) {
    wchar_t text[512] = L"";
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 512;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// The first selected row, or -1.
inline int SelectedListRow(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

inline bool ListRowSelected(HWND list, int row) {
    return (SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

}  // namespace dttest
