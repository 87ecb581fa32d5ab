#include "mmcdefrag/RemoteListView.h"

#include "core/AppLog.h"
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

RemoteMemory OwnMemoryAt(size_t bytes, void* at) { return RemoteMemory(GetCurrentProcess(), bytes, at); }

bool Below4GB(const RemoteMemory& memory) {
    return memory && reinterpret_cast<UINT_PTR>(memory.get()) <= 0xFFFFFFFFu;
}

}  // namespace

Seam<RemoteListView> RemoteListViewSeam(MakeDefaultRemoteListView);

RemoteListView& RemoteItems() { return RemoteListViewSeam.Get(); }

std::shared_ptr<RemoteListView> MakeRemitemLibrary(const std::string& libraryPath) {
    return std::make_shared<RemitemLibrary>(libraryPath);
}

RemoteMemory AllocateBelow4GB(size_t bytes, const BlockAt& allocate) {
    RemoteMemory memory = allocate(bytes, nullptr);
    // A place taken or refused is no reason to stop: the next hint may be free.
    for (UINT_PTR at = kFirstLowHint; !Below4GB(memory) && at <= kLastLowHint; at += kLowHintStep)
        memory = allocate(bytes, reinterpret_cast<void*>(at));
    if (Below4GB(memory)) return memory;
    AddLog("リストビューの読み取り用のメモリを4GB未満に確保できませんでした");
    return RemoteMemory();
}

RecordTextBuffer::RecordTextBuffer(size_t bytes)
    : memory_(AllocateBelow4GB(bytes, OwnMemoryAt)),
      data_(static_cast<char*>(memory_.get())),
      size_(data_ ? bytes : 0) {}

RecordTextBuffer::~RecordTextBuffer() = default;

UINT32 RecordTextBuffer::Address() const { return static_cast<UINT32>(reinterpret_cast<UINT_PTR>(data_)); }

void RecordTextBuffer::Clear() {
    for (size_t i = 0; i < size_; ++i) data_[i] = '\0';
}

}  // namespace dt
