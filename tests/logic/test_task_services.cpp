/*
 * Checks pure text rules behind platform lookups: turning a platform id and version into a small
 * OS code, and normalising system folder paths both for joining tool paths and for seeding a
 * folder browser.
 */
#include <doctest/doctest.h>

#include "platform/TextRules.h"
#include "platform/FolderText.h"
#include "tasks/OsVersionRules.h"

TEST_CASE("OS version code from platform id and version") {
    struct Case {
        uint32_t platform, major, minor;
        int16_t code;
    };
    // Versions not listed fall back to their platform's base code, 100 or 200. Platform 1 from
    // major 5 up gives 140, platform 2 from major 6 up gives 250, and any other platform gives 0.
    const Case cases[] = {
        {0, 3, 11, 10},   {0, 0, 0, 10},                                   // Win32s, any version
        {1, 4, 0, 110},   {1, 4, 10, 120},  {1, 4, 90, 130},              // 95, 98, Me
        {1, 4, 3, 100},   {1, 3, 95, 100},  {1, 5, 0, 140}, {1, 6, 90, 140},
        {2, 3, 51, 210},  {2, 4, 0, 220},   {2, 5, 0, 230}, {2, 5, 1, 240},  // NT 3.51, NT 4, 2000, XP
        {2, 5, 2, 200},   {2, 3, 50, 200},  {2, 4, 10, 200}, {2, 6, 0, 250}, {2, 10, 0, 250},
        {3, 5, 1, 0},     {0xFFFFFFFF, 4, 0, 0},                          // unknown platforms
    };
    for (const Case& c : cases) {
        CAPTURE(c.platform);
        CAPTURE(c.major);
        CAPTURE(c.minor);
        CHECK(dt::OsVersionCode(c.platform, c.major, c.minor) == c.code);
    }
}

TEST_CASE("system folder texts end in exactly one backslash; tool paths join them cleanly") {
    CHECK(dt::FolderWithBackslash("C:\\WINDOWS") == "C:\\WINDOWS\\");
    CHECK(dt::FolderWithBackslash("C:\\") == "C:\\");
    CHECK(dt::JoinPath(dt::FolderWithBackslash("C:\\"), "CHKDSK.EXE") == "C:\\CHKDSK.EXE");
    // The system's buffer is read up to its first NUL.
    CHECK(dt::FolderWithBackslash(std::string("C:\\WINNT\0garbage\\", 17)) == "C:\\WINNT\\");
    // "表" ends in byte 0x5C in Shift_JIS; in UTF-8 it is no backslash.
    CHECK(dt::FolderWithBackslash("C:\\表") == "C:\\表\\");
}

TEST_CASE("folder browser's initial folder loses one trailing backslash") {
    CHECK(dt::BrowseInitialFolderText("") == "");
    CHECK(dt::BrowseInitialFolderText("D:\\Data\\") == "D:\\Data");
    CHECK(dt::BrowseInitialFolderText("D:\\Data") == "D:\\Data");
    // Even a drive root loses its backslash, leaving only the letter and colon.
    CHECK(dt::BrowseInitialFolderText("C:\\") == "C:");
}
