#include <doctest/doctest.h>

#include "WinTestSupport.h"
#include "platform/TextConv.h"
#include "platform/basReg.h"

namespace {

const char* const kKey = "Software\\DusktenderTest\\basReg インストール";

struct RegFixture {
    HKEY key = nullptr;
    RegFixture() {
        Remove();
        REQUIRE(RegCreateKeyExW(HKEY_CURRENT_USER, dt::Widen(kKey).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &key, nullptr) == ERROR_SUCCESS);
    }
    ~RegFixture() {
        RegCloseKey(key);
        Remove();
    }
    static void Remove() {
        RegDeleteKeyW(HKEY_CURRENT_USER, dt::Widen(kKey).c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\DusktenderTest");
    }
    // Stored through the wide API, as an installer would.
    void Set(const char* name, const std::wstring& data) {
        const auto* bytes = reinterpret_cast<const BYTE*>(data.c_str());
        const auto size = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
        REQUIRE(RegSetValueExW(key, dt::Widen(name).c_str(), 0, REG_SZ, bytes, size) == ERROR_SUCCESS);
    }
};

}  // namespace

TEST_CASE("RegReadString: string values come back as text, cut at the first NUL") {
    REQUIRE(GetACP() == 932);
    RegFixture f;
    f.Set("NAVNT", L"C:\\Program Files\\ウイルス対策\\");
    f.Set("Embedded", std::wstring(L"ab\0cd", 5));
    f.Set("Empty", std::wstring());
    f.Set("", L"default value");
    CHECK(dt::RegReadString(HKEY_CURRENT_USER, kKey, "NAVNT") == "C:\\Program Files\\ウイルス対策\\");
    CHECK(dt::RegReadString(HKEY_CURRENT_USER, kKey, "navnt") == "C:\\Program Files\\ウイルス対策\\");
    CHECK(dt::RegReadString(HKEY_CURRENT_USER, kKey, "Embedded") == "ab");
    CHECK(dt::RegReadString(HKEY_CURRENT_USER, kKey, "Empty") == "");
    CHECK(dt::RegReadString(HKEY_CURRENT_USER, kKey, "") == "default value");
}

TEST_CASE("RegReadString: 1023 bytes in ANSI fit the buffer; longer values read as empty") {
    RegFixture f;
    // 511 two-byte characters and one one-byte character: 1023 bytes in Shift_JIS.
    std::wstring fits;
    for (int i = 0; i < 511; ++i) fits += L"あ";
    fits += L"x";
    f.Set("Fits", fits);
    f.Set("TooLong", fits + L"y");
    CHECK(dt::RegReadString(HKEY_CURRENT_USER, kKey, "Fits") == dt::Narrow(fits));
    CHECK(dt::RegReadString(HKEY_CURRENT_USER, kKey, "TooLong") == "");
}

TEST_CASE("RegReadString: missing key or value gives empty text") {
    RegFixture f;
    CHECK(dt::RegReadString(HKEY_CURRENT_USER, kKey, "NoSuchValue") == "");
    CHECK(dt::RegReadString(HKEY_CURRENT_USER, std::string(kKey) + "\\NoSuchKey", "NAVNT") == "");
    CHECK(dt::RegReadString(HKEY_LOCAL_MACHINE, "SOFTWARE\\DusktenderTest\\Missing", "NAVNT") == "");
}

TEST_CASE("RegCloseKeyHandle: true for an opened key, false for a key that is not open") {
    RegFixture f;
    HKEY opened = nullptr;
    REQUIRE(RegOpenKeyExW(HKEY_CURRENT_USER, dt::Widen(kKey).c_str(), 0, KEY_QUERY_VALUE, &opened) ==
            ERROR_SUCCESS);
    CHECK(dt::RegCloseKeyHandle(opened));
    CHECK_FALSE(dt::RegCloseKeyHandle(nullptr));
}

namespace {

// The scanner's install place as a 64-bit or a 32-bit installer left it:
// HKLM\SOFTWARE in one view of the registry or the other.
struct ViewFixture {
    static constexpr const wchar_t* Key = L"SOFTWARE\\DusktenderTest\\Views";
    ViewFixture() { Remove(); }
    ~ViewFixture() { Remove(); }
    static void Remove() {
        for (const REGSAM view : {static_cast<REGSAM>(KEY_WOW64_64KEY), static_cast<REGSAM>(KEY_WOW64_32KEY)}) {
            HKEY software = nullptr;
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_ALL_ACCESS | view, &software) != ERROR_SUCCESS)
                continue;
            RegDeleteKeyW(software, L"DusktenderTest\\Views");
            RegDeleteKeyW(software, L"DusktenderTest");
            RegCloseKey(software);
        }
    }
    static void Set(REGSAM view, const std::wstring& folder) {
        HKEY key = nullptr;
        REQUIRE(RegCreateKeyExW(HKEY_LOCAL_MACHINE, Key, 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key,
                                nullptr) == ERROR_SUCCESS);
        const auto size = static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t));
        CHECK(RegSetValueExW(key, L"NAVNT", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()), size) ==
              ERROR_SUCCESS);
        RegCloseKey(key);
    }
};

}  // namespace

TEST_CASE("RegReadStringEitherView: the 64-bit view first, then the 32-bit one") {
    const char* const key = "SOFTWARE\\DusktenderTest\\Views";
    ViewFixture f;
    CHECK(dt::RegReadStringEitherView(HKEY_LOCAL_MACHINE, key, "NAVNT") == "");
    ViewFixture::Set(KEY_WOW64_32KEY, L"C:\\Program Files (x86)\\32");
    CHECK(dt::RegReadString(HKEY_LOCAL_MACHINE, key, "NAVNT") == "");  // a 64-bit reader's plain view misses it
    CHECK(dt::RegReadStringEitherView(HKEY_LOCAL_MACHINE, key, "NAVNT") == "C:\\Program Files (x86)\\32");
    ViewFixture::Set(KEY_WOW64_64KEY, L"C:\\Program Files\\64");
    CHECK(dt::RegReadStringEitherView(HKEY_LOCAL_MACHINE, key, "NAVNT") == "C:\\Program Files\\64");
}
