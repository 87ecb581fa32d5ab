#include "mmcdefrag/RemoteListView.h"

#include "platform/ProgramFolder.h"
#include "platform/TextConv.h"
#include "platform/TextRules.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

class RemitemLibrary : public RemoteListView {
public:
    explicit RemitemLibrary(std::string path) : path_(std::move(path)) {}

    bool Available() override { return Bind(); }
    LONG GetItem(HWND listView, RemoteListViewItem* item) override {
        return Bind() ? get_(listView, item) : -1;
    }
    LONG SetItem(HWND listView, const RemoteListViewItem* item) override {
        return Bind() ? set_(listView, item) : -1;
    }

private:
    bool Bind() {
        if (!tried_) {
            tried_ = true;
            library_.reset(LoadLibraryW(Widen(path_).c_str()));
            if (library_) {
                get_ = reinterpret_cast<GetOtherListViewItemProc>(
                    reinterpret_cast<void*>(GetProcAddress(library_.get(), "GetOtherListViewItem")));
                set_ = reinterpret_cast<SetOtherListViewItemProc>(
                    reinterpret_cast<void*>(GetProcAddress(library_.get(), "SetOtherListViewItem")));
            }
        }
        return get_ && set_;
    }

    std::string path_;
    bool tried_ = false;
    UniqueModule library_;
    GetOtherListViewItemProc get_ = nullptr;
    SetOtherListViewItemProc set_ = nullptr;
};

std::shared_ptr<RemoteListView> MakeDefaultRemoteListView() {
    return MakeRemitemLibrary(JoinPath(ProgramFolder(), "REMITEM.dll"));
}

char* AllocateRecordMemory(size_t bytes) {
    void* memory = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#ifdef _WIN64
    // The record names the buffer with 32 bits: look for a place below 4 GB.
    for (UINT_PTR at = 0x10000000; reinterpret_cast<UINT_PTR>(memory) > 0xFFFFFFFFu && at < 0xF0000000u;
         at += 0x01000000) {
        VirtualFree(memory, 0, MEM_RELEASE);
        memory = VirtualAlloc(reinterpret_cast<void*>(at), bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    }
    if (reinterpret_cast<UINT_PTR>(memory) > 0xFFFFFFFFu) {
        VirtualFree(memory, 0, MEM_RELEASE);
        memory = nullptr;
    }
#endif
    return static_cast<char*>(memory);
}

}  // namespace

Seam<RemoteListView> RemoteListViewSeam(MakeDefaultRemoteListView);

RemoteListView& RemoteItems() { return RemoteListViewSeam.Get(); }

std::shared_ptr<RemoteListView> MakeRemitemLibrary(const std::string& libraryPath) {
    return std::make_shared<RemitemLibrary>(libraryPath);
}

RecordTextBuffer::RecordTextBuffer(size_t bytes) : data_(AllocateRecordMemory(bytes)), size_(data_ ? bytes : 0) {}

RecordTextBuffer::~RecordTextBuffer() {
    if (data_) VirtualFree(data_, 0, MEM_RELEASE);
}

UINT32 RecordTextBuffer::Address() const { return static_cast<UINT32>(reinterpret_cast<UINT_PTR>(data_)); }

void RecordTextBuffer::Clear() {
    for (size_t i = 0; i < size_; ++i) data_[i] = '\0';
}

}  // namespace dt
