#include <doctest/doctest.h>

#include "WinTestSupport.h"
#include "core/RegistrySettingsStore.h"
#include "core/SettingsStore.h"
#include "platform/TextConv.h"

using dttest::LogCapture;

TEST_CASE("registry store: HKCU\\Software\\<app>\\<section>, string values, defaults on absence") {
    dt::RegistrySettingsStore store;
    const std::string app = "DusktenderTest";
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\DusktenderTest\\セクション");
    CHECK(store.Read(app, "セクション", "Key", "default") == "default");
    store.Write(app, "セクション", "Key", "値 -1");
    CHECK(store.Read(app, "セクション", "Key", "default") == "値 -1");
    store.Write(app, "セクション", "Key", "");
    CHECK(store.Read(app, "セクション", "Key", "default") == "");

    HKEY key = nullptr;
    REQUIRE(RegOpenKeyExW(HKEY_CURRENT_USER, dt::Widen("Software\\DusktenderTest\\セクション").c_str(), 0,
                          KEY_ALL_ACCESS, &key) == ERROR_SUCCESS);
    DWORD type = 0;
    CHECK(RegQueryValueExW(key, L"Key", nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS);
    CHECK(type == REG_SZ);
    // A value of another type written by hand reads as absent.
    const DWORD number = 5;
    RegSetValueExW(key, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    CHECK(store.Read(app, "セクション", "Number", "d") == "d");
    // A string without its terminator is read whole.
    RegSetValueExW(key, L"Raw", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"abc"), 3 * sizeof(wchar_t));
    CHECK(store.Read(app, "セクション", "Raw", "d") == "abc");
    // A huge value is read whole.
    const std::string huge(100000, 'x');
    store.Write(app, "セクション", "Huge", huge);
    CHECK(store.Read(app, "セクション", "Huge", "") == huge);
    RegCloseKey(key);
    RegDeleteKeyW(HKEY_CURRENT_USER, dt::Widen("Software\\DusktenderTest\\セクション").c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\DusktenderTest");
}

TEST_CASE("registry store: a section deleted and made again from outside while the store keeps it open") {
    dt::RegistrySettingsStore store;
    const std::string app = "DusktenderTest";
    const std::wstring path = L"Software\\DusktenderTest\\Kept";
    store.Write(app, "Kept", "Key", "first");
    REQUIRE(store.Read(app, "Kept", "Key", "") == "first");

    // Deleted: the value is gone, and a write makes the section again.
    REQUIRE(RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str()) == ERROR_SUCCESS);
    CHECK(store.Read(app, "Kept", "Key", "gone") == "gone");
    store.Write(app, "Kept", "Key", "second");
    CHECK(store.Read(app, "Kept", "Key", "") == "second");

    // Deleted and made again by someone else: the store reads what is there now.
    REQUIRE(RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str()) == ERROR_SUCCESS);
    HKEY key = nullptr;
    REQUIRE(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) ==
            ERROR_SUCCESS);
    RegSetValueExW(key, L"Key", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"third"), 6 * sizeof(wchar_t));
    RegCloseKey(key);
    CHECK(store.Read(app, "Kept", "Key", "") == "third");

    RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\DusktenderTest");
}

TEST_CASE("registry store: a write that fails is logged once per section; the other sections are kept") {
    const std::string app = "DusktenderVolatile";
    const std::wstring root = L"Software\\DusktenderVolatile";
    RegDeleteKeyW(HKEY_CURRENT_USER, (root + L"\\Kept").c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, root.c_str());
    // A key that lives only in memory takes no lasting subkey: every section
    // the store would make under it is refused, as a locked key refuses it.
    HKEY parent = nullptr;
    REQUIRE(RegCreateKeyExW(HKEY_CURRENT_USER, root.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                            &parent, nullptr) == ERROR_SUCCESS);
    HKEY kept = nullptr;
    REQUIRE(RegCreateKeyExW(parent, L"Kept", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &kept,
                            nullptr) == ERROR_SUCCESS);
    RegCloseKey(kept);

    LogCapture log;
    auto store = std::make_shared<dt::RegistrySettingsStore>();
    const auto storeSeam = dt::SettingsStoreSeam.Override(store);
    for (const char* section : {"Settings", "WindowPos", "Settings", "Kept", "WindowPos", "Settings"})
        dt::Store().Write(app, section, "Key", "値");
    const std::string place = "HKEY_CURRENT_USER\\Software\\DusktenderVolatile\\";
    const std::string error = "(エラー" + std::to_string(ERROR_CHILD_MUST_BE_VOLATILE) + ")";
    CHECK(log.Lines == std::vector<std::string>{"設定を保存できませんでした:" + place + "Settings" + error,
                                                "設定を保存できませんでした:" + place + "WindowPos" + error});
    CHECK(dt::Store().Read(app, "Kept", "Key", "") == "値");
    CHECK(dt::Store().Read(app, "Settings", "Key", "none") == "none");

    RegDeleteKeyW(parent, L"Kept");
    RegCloseKey(parent);
    RegDeleteKeyW(HKEY_CURRENT_USER, root.c_str());
}
