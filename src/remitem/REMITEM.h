#pragma once
// The two exports of REMITEM.dll, which read or write one item of a list
// view that belongs to another process, and the item record they take.
#include <windows.h>

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// The list view's ANSI item record in its 32-bit layout, in every build:
// ten 32-bit fields, 40 bytes. pszText is the address of the caller's text
// buffer (ANSI, cchTextMax bytes). In the x86_64 test build that address
// must fit in 32 bits: stack, heap and VirtualAlloc memory do under Wine,
// the static data of an image (at 0x140000000) does not.
typedef struct RemoteListViewItem {
    UINT32 mask;       // 1 = pszText, 8 = state and stateMask
    INT32 iItem;       // row, from 0
    INT32 iSubItem;    // column, 0 for the item itself
    UINT32 state;      // 2 = selected
    UINT32 stateMask;  // which state bits are read or set
    UINT32 pszText;
    INT32 cchTextMax;  // bytes at pszText
    INT32 iImage;
    UINT32 lParam;
    INT32 iIndent;
} RemoteListViewItem;

#ifdef __cplusplus
static_assert(sizeof(RemoteListViewItem) == 40, "the record crosses as 40 bytes");
static_assert(offsetof(RemoteListViewItem, mask) == 0 && offsetof(RemoteListViewItem, iItem) == 4 &&
                  offsetof(RemoteListViewItem, iSubItem) == 8 && offsetof(RemoteListViewItem, state) == 12 &&
                  offsetof(RemoteListViewItem, stateMask) == 16 && offsetof(RemoteListViewItem, pszText) == 20 &&
                  offsetof(RemoteListViewItem, cchTextMax) == 24 && offsetof(RemoteListViewItem, iImage) == 28 &&
                  offsetof(RemoteListViewItem, lParam) == 32 && offsetof(RemoteListViewItem, iIndent) == 36,
              "the fields of the list view's 32-bit item record");
#endif

// Both return 0 on success, or the step that failed: 1 the window's thread
// or process is not found, 2 the process cannot be opened for memory work,
// 3 no block in the target, 4 no block in the caller; Get: 5 writing record
// and text area, 6 the list view answers 0; Set: 5 writing the caller's
// text, 6 writing the record, 7 the list view answers 0. A list view that
// gives no answer within a few seconds (its thread hung) counts as
// answering 0: no call waits longer. The call leaves nothing allocated in
// either process, except the block of an item message the list view left
// unanswered, which it may still handle later.

// Reads row iItem, column iSubItem with LVM_GETITEMA: the text (mask 1)
// arrives in the caller's buffer, at most cchTextMax bytes, and the state,
// iImage, lParam and iIndent the list view gives back go into the record;
// pszText and cchTextMax stay the caller's.
LONG WINAPI GetOtherListViewItem(HWND listView, RemoteListViewItem* item);
// Writes the record, and the caller's text (cchTextMax bytes), with
// LVM_SETITEMA: mask 8, state 2, stateMask 2 selects row iItem.
LONG WINAPI SetOtherListViewItem(HWND listView, const RemoteListViewItem* item);

typedef LONG(WINAPI* GetOtherListViewItemProc)(HWND listView, RemoteListViewItem* item);
typedef LONG(WINAPI* SetOtherListViewItemProc)(HWND listView, const RemoteListViewItem* item);

#ifdef __cplusplus
}
#endif
