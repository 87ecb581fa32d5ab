#include "platform/DpiUnawareScope.h"

#include "platform/ProcAddress.h"

namespace dt {

namespace {

// DPI_AWARENESS_CONTEXT and its values, newer than this program's headers' target.
using SetThreadDpiAwarenessContextFn = HANDLE(WINAPI*)(HANDLE);
const HANDLE kUnawareContext = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1));

SetThreadDpiAwarenessContextFn SetContextFunction() {
    static const auto set =
        ProcAddress<SetThreadDpiAwarenessContextFn>(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext");
    return set;
}

}  // namespace

DpiUnawareScope::DpiUnawareScope() {
    if (const auto set = SetContextFunction()) previous_ = set(kUnawareContext);
}

DpiUnawareScope::~DpiUnawareScope() {
    if (previous_)
        if (const auto set = SetContextFunction()) set(previous_);
}

}  // namespace dt
