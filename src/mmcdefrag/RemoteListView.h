#pragma once
// The program's side of REMITEM.dll, which reads or writes one item of a
// list view in another process. Bound at the first call; tests put the
// library of their build (or a double) in the seam.
#include <functional>
#include <memory>
#include <string>

#include "platform/Seam.h"
#include "platform/WinHandles.h"
#include "remitem/REMITEM.h"

namespace dt {

class RemoteListView {
public:
    virtual ~RemoteListView() = default;
    // False when the library cannot be loaded: every call then answers -1.
    virtual bool Available() = 0;
    virtual LONG GetItem(HWND listView, RemoteListViewItem* item) = 0;
    virtual LONG SetItem(HWND listView, const RemoteListViewItem* item) = 0;
};

// REMITEM.dll of the program folder, never through the search path.
extern Seam<RemoteListView> RemoteListViewSeam;
RemoteListView& RemoteItems();
std::shared_ptr<RemoteListView> MakeRemitemLibrary(const std::string& libraryPath);

// Memory of this process whose address fits the record's 32-bit text field:
// the system's own choice when it lies below 4 GB (always in the 32-bit
// build), else the first of the address hints from kFirstLowHint to
// kLastLowHint that gives a block there. Empty, and logged, when none does.
// allocate(bytes, hint) commits a block, at the hint when there is one.
using BlockAt = std::function<RemoteMemory(size_t bytes, void* hint)>;
constexpr UINT_PTR kFirstLowHint = 0x10000000, kLastLowHint = 0xEF000000, kLowHintStep = 0x01000000;
RemoteMemory AllocateBelow4GB(size_t bytes, const BlockAt& allocate);

// A text buffer whose address fits the record's 32-bit text field (in the
// x86_64 build, memory below 4 GB), zero-filled; Data() is nullptr when no
// such memory was found.
class RecordTextBuffer {
public:
    explicit RecordTextBuffer(size_t bytes);
    ~RecordTextBuffer();
    RecordTextBuffer(const RecordTextBuffer&) = delete;
    RecordTextBuffer& operator=(const RecordTextBuffer&) = delete;

    char* Data() const { return data_; }
    size_t Size() const { return size_; }
    UINT32 Address() const;
    void Clear();

private:
    RemoteMemory memory_;
    char* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace dt
