// REMITEM.dll: one item of a list view in another process, read or written.
// The item messages carry a pointer to a record that holds a pointer to a
// text buffer, and neither means anything in another address space; so each
// call places a copy of the record, followed by a text area, in the target
// (the remote block), builds that copy in a block of its own (the staging
// block), sends the message with the remote address and brings the answer
// back. It keeps no state and links without the C runtime: its imports are
// kernel and user-interface functions only.
#include "remitem/REMITEM.h"

#include "platform/WinHandles.h"

namespace {

constexpr UINT kGetItemCount = 0x1004;  // LVM_GETITEMCOUNT
constexpr UINT kGetItemA = 0x1005;      // LVM_GETITEMA
constexpr UINT kSetItemA = 0x1006;      // LVM_SETITEMA

// Memory operation, read and write (0x38). The x86_64 build also asks
// whether the target is a 32-bit process, which needs query rights.
#ifdef _WIN64
constexpr DWORD kProcessAccess = PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION;
#else
constexpr DWORD kProcessAccess = PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE;
#endif

void* Address(UINT_PTR value) { return reinterpret_cast<void*>(value); }

#ifdef _WIN64
// LVITEMA as a 64-bit list view reads it: pszText and lParam are 64 bits.
struct Record64 {
    UINT32 mask;
    INT32 iItem;
    INT32 iSubItem;
    UINT32 state;
    UINT32 stateMask;
    UINT64 pszText;
    INT32 cchTextMax;
    INT32 iImage;
    INT64 lParam;
    INT32 iIndent;
};
static_assert(sizeof(Record64) == 56 && offsetof(Record64, pszText) == 24 && offsetof(Record64, cchTextMax) == 32 &&
              offsetof(Record64, lParam) == 40 && offsetof(Record64, iIndent) == 48);
#endif

// The record in the layout of the process that owns the list view: the
// 40-byte record for a 32-bit one (every target of the 32-bit release);
// in the x86_64 build, Record64 for a 64-bit one.
class TargetRecord {
public:
    explicit TargetRecord(bool wide) : wide_(wide) {}

    SIZE_T Size() const {
#ifdef _WIN64
        if (wide_) return sizeof(Record64);
#endif
        return sizeof(RemoteListViewItem);
    }

    void Put(void* at, const RemoteListViewItem& item, UINT_PTR text) const {
#ifdef _WIN64
        if (wide_) {
            Record64& r = *static_cast<Record64*>(at);
            r.mask = item.mask;
            r.iItem = item.iItem;
            r.iSubItem = item.iSubItem;
            r.state = item.state;
            r.stateMask = item.stateMask;
            r.pszText = text;
            r.cchTextMax = item.cchTextMax;
            r.iImage = item.iImage;
            r.lParam = static_cast<INT32>(item.lParam);
            r.iIndent = item.iIndent;
            return;
        }
#endif
        RemoteListViewItem& r = *static_cast<RemoteListViewItem*>(at);
        r = item;
        r.pszText = static_cast<UINT32>(text);
    }

    // The record the list view gave back, in the caller's form; its text
    // address, whatever its width, in *text.
    RemoteListViewItem Take(const void* at, UINT_PTR* text) const {
#ifdef _WIN64
        if (wide_) {
            const Record64& r = *static_cast<const Record64*>(at);
            *text = r.pszText;
            RemoteListViewItem item = {};
            item.mask = r.mask;
            item.iItem = r.iItem;
            item.iSubItem = r.iSubItem;
            item.state = r.state;
            item.stateMask = r.stateMask;
            item.cchTextMax = r.cchTextMax;
            item.iImage = r.iImage;
            item.lParam = static_cast<UINT32>(r.lParam);
            item.iIndent = r.iIndent;
            return item;
        }
#endif
        const RemoteListViewItem& r = *static_cast<const RemoteListViewItem*>(at);
        *text = r.pszText;
        return r;
    }

private:
    bool wide_;
};

// How long a list view may take to answer one message: a few seconds, and
// at once for a thread the system already sees as hung. The library is used
// on the caller's window thread, which must never wait on another program.
constexpr UINT kAnswerMs = 5000;

// The list view's answer to one message; false when it gave none in time
// (or the window is gone), which the callers report as an answer of 0.
bool Send(HWND listView, UINT message, LPARAM lParam, DWORD_PTR* answer) {
    *answer = 0;
    return SendMessageTimeoutA(listView, message, 0, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG, kAnswerMs, answer) != 0;
}

// One call's hold on the target: its process handle and the two blocks,
// each cchTextMax bytes of text area after the record. Released in this
// order on every path: the remote block, the staging block, the handle.
class RemoteCall {
public:
    // The opening steps of both functions; result() tells how they ended.
    RemoteCall(HWND listView, const RemoteListViewItem& item) {
        DWORD processId = 0;
        if (GetWindowThreadProcessId(listView, &processId) == 0 || processId == 0) {
            result_ = 1;
            return;
        }
        process_.reset(OpenProcess(kProcessAccess, FALSE, processId));
        if (!process_) {
            result_ = 2;
            return;
        }
#ifdef _WIN64
        BOOL wow64 = FALSE;
        if (!IsWow64Process(process_.get(), &wow64)) {
            result_ = 2;
            return;
        }
        record_ = TargetRecord(!wow64);
#endif
        // A negative size is taken as 0: the list view must never be told of
        // a text area that is not there.
        copy_ = item;
        if (copy_.cchTextMax < 0) copy_.cchTextMax = 0;
        size_ = record_.Size() + static_cast<SIZE_T>(copy_.cchTextMax);
        remote_ = dt::RemoteMemory(process_.get(), size_);
        if (!remote_) {
            result_ = 3;
            return;
        }
        staging_ = dt::RemoteMemory(GetCurrentProcess(), size_);
        if (!staging_) {
            result_ = 4;
            return;
        }
        record_.Put(staging_.get(), copy_, RemoteText());
        // Only returns once the list view's thread has handled it, or has
        // not in time: then the item message would wait in vain too.
        DWORD_PTR ignored = 0;
        answered_ = Send(listView, kGetItemCount, 0, &ignored);
        result_ = 0;
    }

    RemoteCall(const RemoteCall&) = delete;
    RemoteCall& operator=(const RemoteCall&) = delete;

    LONG result() const { return result_; }
    // False when the list view let a message go unanswered.
    bool answered() const { return answered_; }
    HANDLE process() const { return process_.get(); }
    const TargetRecord& record() const { return record_; }
    // The caller's record with a size of at least 0.
    const RemoteListViewItem& copy() const { return copy_; }
    void* remote() const { return remote_.get(); }
    void* staging() const { return staging_.get(); }
    SIZE_T size() const { return size_; }
    LPARAM RemoteParam() const { return reinterpret_cast<LPARAM>(remote_.get()); }
    UINT_PTR RemoteText() const { return reinterpret_cast<UINT_PTR>(remote_.get()) + record_.Size(); }

    // Sends the item message with the remote block; true when it answered
    // non-zero. Unanswered, the message still waits in the list view's
    // queue and may be handled later, writing into the block: the block
    // is left to the target then, never freed under it.
    bool SendItem(HWND listView, UINT message) {
        DWORD_PTR answer = 0;
        if (!answered_ || !Send(listView, message, RemoteParam(), &answer)) {
            if (answered_) remote_.release();
            answered_ = false;
            return false;
        }
        return answer != 0;
    }

private:
    dt::UniqueHandle process_;
    TargetRecord record_{false};
    RemoteListViewItem copy_ = {};
    SIZE_T size_ = 0;
    // Declared in reverse order of release.
    dt::RemoteMemory staging_;
    dt::RemoteMemory remote_;
    bool answered_ = false;
    LONG result_ = 1;
};

}  // namespace

extern "C" {

// The entry point in place of the C runtime's: nothing to set up or tear down.
BOOL WINAPI DllMainCRTStartup(HINSTANCE, DWORD, LPVOID) { return TRUE; }

LONG WINAPI GetOtherListViewItem(HWND listView, RemoteListViewItem* item) {
    RemoteCall call(listView, *item);
    if (call.result() != 0) return call.result();
    // The record and the zeroed text area together.
    if (!WriteProcessMemory(call.process(), call.remote(), call.staging(), call.size(), nullptr)) return 5;
    if (!call.SendItem(listView, kGetItemA)) return 6;

    // The list view may have pointed pszText at text of its own instead of
    // filling the text area. A failed read leaves the caller's buffer as it was.
    ReadProcessMemory(call.process(), call.remote(), call.staging(), call.size(), nullptr);
    UINT_PTR text = 0;
    const RemoteListViewItem answer = call.record().Take(call.staging(), &text);
    const INT32 bytes = answer.cchTextMax < call.copy().cchTextMax ? answer.cchTextMax : call.copy().cchTextMax;
    if (bytes > 0)
        ReadProcessMemory(call.process(), Address(text), Address(item->pszText), static_cast<SIZE_T>(bytes), nullptr);
    item->state = answer.state;
    item->iImage = answer.iImage;
    item->lParam = answer.lParam;
    item->iIndent = answer.iIndent;
    return 0;
}

LONG WINAPI SetOtherListViewItem(HWND listView, const RemoteListViewItem* item) {
    RemoteCall call(listView, *item);
    if (call.result() != 0) return call.result();
    const SIZE_T textBytes = static_cast<SIZE_T>(call.copy().cchTextMax);
    if (textBytes > 0 &&
        !WriteProcessMemory(call.process(), Address(call.RemoteText()), Address(item->pszText), textBytes, nullptr))
        return 5;
    if (!WriteProcessMemory(call.process(), call.remote(), call.staging(), call.record().Size(), nullptr)) return 6;
    if (!call.SendItem(listView, kSetItemA)) return 7;
    return 0;
}

}  // extern "C"
