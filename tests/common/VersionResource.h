#pragma once
// A file's version resource as the system reads it: the fixed part and the
// strings of its Japanese block (041104b0).
#include <windows.h>

#include <string>
#include <vector>

#include "platform/TextConv.h"

namespace dttest {

class VersionResource {
public:
    explicit VersionResource(const std::string& path) {
        const std::wstring file = dt::Widen(path);
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
        if (size == 0) return;
        block_.resize(size);
        if (!GetFileVersionInfoW(file.c_str(), 0, size, block_.data())) block_.clear();
    }

    bool Read() const { return !block_.empty(); }

    // nullptr when the file has no resource or the resource no fixed part.
    const VS_FIXEDFILEINFO* Fixed() const {
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT size = 0;
        if (block_.empty() || !VerQueryValueW(block_.data(), L"\\", reinterpret_cast<void**>(&fixed), &size) ||
            size < sizeof *fixed)
            return nullptr;
        return fixed;
    }

    // The value in UTF-8, or <absent>.
    std::string String(const std::string& name) const {
        wchar_t* value = nullptr;
        UINT size = 0;
        const std::wstring path = L"\\StringFileInfo\\041104b0\\" + dt::Widen(name);
        if (block_.empty() || !VerQueryValueW(block_.data(), path.c_str(), reinterpret_cast<void**>(&value), &size) ||
            !value)
            return "<absent>";
        return dt::Narrow(value);
    }

private:
    std::vector<char> block_;
};

}  // namespace dttest
