#pragma once
// COM for the calling thread while the object lives, released as it was
// taken. ole32 is bound when first used: the release's import list stays
// that of Windows 2000.
#include <windows.h>
#include <objbase.h>

#include "platform/SystemLibrary.h"

namespace dt {

class ComApartment {
public:
    ComApartment() {
        static const auto initialize = SystemFunction<decltype(&CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        result_ = initialize ? initialize(nullptr, COINIT_APARTMENTTHREADED) : E_NOTIMPL;
    }
    ~ComApartment() {
        static const auto uninitialize = SystemFunction<decltype(&CoUninitialize)>(L"ole32.dll", "CoUninitialize");
        // S_FALSE too: it was already initialised and counted once more.
        if (SUCCEEDED(result_) && uninitialize) uninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    // A thread already in a multithreaded apartment can still make objects.
    HRESULT Result() const { return result_ == RPC_E_CHANGED_MODE ? S_OK : result_; }

    // An in-process object of the thread's apartment.
    HRESULT Create(const CLSID& type, const IID& iid, void** object) const {
        static const auto create = SystemFunction<decltype(&CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
        *object = nullptr;
        if (FAILED(Result())) return Result();
        if (!create) return E_NOTIMPL;
        return create(type, nullptr, CLSCTX_INPROC_SERVER, iid, object);
    }

private:
    HRESULT result_;
};

}  // namespace dt
