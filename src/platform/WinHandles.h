#pragma once
// Owners for the handles the program opens: each releases its handle when it
// goes, whatever path leaves the scope. Header only, no C runtime calls, so
// the DLLs that link without the C runtime can use them too.
#include <windows.h>

#include <utility>

namespace dt {

template <class H, class Traits>
class UniqueOwner {
public:
    UniqueOwner() = default;
    explicit UniqueOwner(H h) : h_(h) {}
    ~UniqueOwner() { reset(); }
    UniqueOwner(UniqueOwner&& o) noexcept : h_(std::exchange(o.h_, Traits::Invalid())) {}
    UniqueOwner& operator=(UniqueOwner&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, Traits::Invalid());
        }
        return *this;
    }
    UniqueOwner(const UniqueOwner&) = delete;
    UniqueOwner& operator=(const UniqueOwner&) = delete;

    H get() const { return h_; }
    explicit operator bool() const { return h_ != Traits::Invalid(); }
    void reset(H h = Traits::Invalid()) {
        if (h_ != Traits::Invalid()) Traits::Close(h_);
        h_ = h;
    }
    // For a function that hands a new handle back through a pointer
    // (RegOpenKeyEx, OpenProcessToken): the handle held so far is released.
    H* put() {
        reset();
        return &h_;
    }

private:
    H h_ = Traits::Invalid();
};

struct KernelHandleTraits {
    static HANDLE Invalid() { return nullptr; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
struct FileHandleTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
struct RegKeyTraits {
    static HKEY Invalid() { return nullptr; }
    static void Close(HKEY h) { RegCloseKey(h); }
};
struct GdiObjectTraits {
    static HGDIOBJ Invalid() { return nullptr; }
    static void Close(HGDIOBJ h) { DeleteObject(h); }
};
struct ModuleTraits {
    static HMODULE Invalid() { return nullptr; }
    static void Close(HMODULE h) { FreeLibrary(h); }
};

struct WindowTraits {
    static HWND Invalid() { return nullptr; }
    static void Close(HWND h) { DestroyWindow(h); }
};

using UniqueHandle = UniqueOwner<HANDLE, KernelHandleTraits>;
using UniqueWindow = UniqueOwner<HWND, WindowTraits>;
using UniqueFile = UniqueOwner<HANDLE, FileHandleTraits>;
using UniqueKey = UniqueOwner<HKEY, RegKeyTraits>;
using UniqueGdiObject = UniqueOwner<HGDIOBJ, GdiObjectTraits>;
using UniqueModule = UniqueOwner<HMODULE, ModuleTraits>;
// A FindFirstFile search: INVALID_HANDLE_VALUE when none, closed with FindClose.
struct FindTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { FindClose(h); }
};
using UniqueFind = UniqueOwner<HANDLE, FindTraits>;
// One reference to a COM interface, released when it goes.
template <class Interface>
struct ComTraits {
    static Interface* Invalid() { return nullptr; }
    static void Close(Interface* p) { p->Release(); }
};
template <class Interface>
using ComRef = UniqueOwner<Interface*, ComTraits<Interface>>;
// For a call that hands out a reference typed as IUnknown** or void**.
template <class Out, class Interface>
Out** ComOut(ComRef<Interface>& ref) {
    return reinterpret_cast<Out**>(ref.put());
}

// The device context of a window (of the screen for nullptr), released with it.
class WindowDC {
public:
    explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
    ~WindowDC() {
        if (dc_) ReleaseDC(hwnd_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND hwnd_;
    HDC dc_;
};

// An object selected into a device context; the one it replaced is put back.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(dc && object ? SelectObject(dc, object) : nullptr) {}
    ~SelectedObject() {
        if (old_) SelectObject(dc_, old_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Memory committed (read and write) in a process, another one or this one
// (GetCurrentProcess()), released there. The system places the block, or
// tries the address given (nothing when that place is taken).
class RemoteMemory {
public:
    RemoteMemory() = default;
    RemoteMemory(HANDLE process, SIZE_T bytes, void* at = nullptr)
        : process_(process),
          address_(process ? VirtualAllocEx(process, at, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE) : nullptr) {}
    ~RemoteMemory() { reset(); }
    RemoteMemory(RemoteMemory&& o) noexcept
        : process_(std::exchange(o.process_, nullptr)), address_(std::exchange(o.address_, nullptr)) {}
    RemoteMemory& operator=(RemoteMemory&& o) noexcept {
        if (this != &o) {
            reset();
            process_ = std::exchange(o.process_, nullptr);
            address_ = std::exchange(o.address_, nullptr);
        }
        return *this;
    }
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    void* get() const { return address_; }
    explicit operator bool() const { return address_ != nullptr; }
    void reset() {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        address_ = nullptr;
    }
    // Lets go of the block without freeing it, for memory the other process
    // may still write to (a message it has not answered yet).
    void* release() { return std::exchange(address_, nullptr); }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};

}  // namespace dt
