#include <doctest/doctest.h>

#include <windows.h>

#include "common/VersionResource.h"
#include "platform/TextConv.h"

TEST_CASE("the program carries its version, product name, copyright and icon") {
    const dttest::VersionResource version(DT_DIST_EXE);
    REQUIRE(version.Read());
    const VS_FIXEDFILEINFO* fixed = version.Fixed();
    REQUIRE(fixed != nullptr);
    CHECK(HIWORD(fixed->dwFileVersionMS) == 1);
    CHECK(LOWORD(fixed->dwFileVersionMS) == 0);
    CHECK(version.String("ProductName") == "Dusktender");
    CHECK(version.String("FileVersion") == "1.0");
    CHECK(version.String("LegalCopyright").find("Copyright") == 0);

    const std::wstring exe = dt::Widen(DT_DIST_EXE);
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    REQUIRE(module);
    CHECK(FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)) != nullptr);  // RT_GROUP_ICON
    FreeLibrary(module);
}
