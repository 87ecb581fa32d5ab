#include <doctest/doctest.h>

#include <windows.h>

#include <vector>

#include "platform/TextConv.h"

namespace {

std::string VersionString(const std::vector<char>& block, const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT size = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\041104b0\\") + name;
    if (!VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &size) || !value)
        return {};
    return dt::Narrow(value);
}

}  // namespace

TEST_CASE("the program carries its version, product name, copyright and icon") {
    const std::wstring exe = dt::Widen(DT_DIST_EXE);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    REQUIRE(size > 0);
    std::vector<char> block(size);
    REQUIRE(GetFileVersionInfoW(exe.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    REQUIRE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize));
    CHECK(HIWORD(fixed->dwFileVersionMS) == 1);
    CHECK(LOWORD(fixed->dwFileVersionMS) == 0);
    CHECK(VersionString(block, L"ProductName") == "Dusktender");
    CHECK(VersionString(block, L"FileVersion") == "1.0");
    CHECK(VersionString(block, L"LegalCopyright").find("Copyright") == 0);

    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    REQUIRE(module);
    CHECK(FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)) != nullptr);  // RT_GROUP_ICON
    FreeLibrary(module);
}
