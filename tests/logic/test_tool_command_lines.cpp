/*
 * Checks the command lines built for the disk and antivirus tools: ScanDisk options, Sage slots,
 * per-drive defragmenter and CHKDSK runs, spotting CHKDSK's console window, and the scanner's
 * program, options and folder list. Drive types come through a callback, so no real drive is
 * queried.
 */
#include <doctest/doctest.h>

#include <map>

#include "tasks/ToolCommandLines.h"

namespace {

// C: fixed, D: fixed, E: CD-ROM, F: RAM disk; every other letter absent.
unsigned Types(char letter) {
    static const std::map<char, unsigned> types{{'C', 3}, {'D', 3}, {'E', 5}, {'F', 6}};
    const auto found = types.find(letter);
    return found == types.end() ? 1 : found->second;
}

dt::DriveSelection Selected(std::initializer_list<char> letters) {
    dt::DriveSelection selection{};
    // Indexed from 'A', so only capital letters A to Z fit.
    for (const char letter : letters) selection[static_cast<size_t>(letter - 'A')] = true;
    return selection;
}

}  // namespace

TEST_CASE("ScanDisk: Sage mode ignores the rest; command mode builds /N, /P and /A or the drive list") {
    struct Case {
        int16_t mode, sage;
        bool repair, all;
        const char* drives;
        const char* options;
    };
    // Mode 0 gives only /SAGERUN with the slot. Mode 1 gives /N, then /P when repairing, then /A
    // for all drives or else the drive list, which may be empty. Any other mode gives nothing.
    const Case cases[] = {
        {0, 9, true, false, "C:D:", "/SAGERUN:9"},
        {0, 3, false, true, "", "/SAGERUN:3"},
        {1, 9, true, true, "C:D:", "/N /P /A"},
        {1, 9, false, true, "C:D:", "/N /A"},
        {1, 9, false, false, "C:D:F:", "/N C:D:F:"},
        {1, 9, true, false, "C:D:F:", "/N /P C:D:F:"},
        {1, 9, true, false, "", "/N /P"},
        {2, 9, true, true, "C:", ""},
        {-1, 9, true, true, "C:", ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.mode);
        CAPTURE(c.options);
        CHECK(dt::ScandiskOptions(c.mode, c.sage, c.repair, c.all, c.drives) == c.options);
    }
    // The drive list asks the drive types at run time: E: (CD-ROM) and G: (gone) drop out.
    CHECK(dt::ScandiskDriveList(Selected({'C', 'D', 'E', 'F', 'G'}), Types) == "C:D:F:");
    CHECK(dt::ScandiskDriveList(Selected({}), Types) == "");
    CHECK(dt::ToolCommandLine("C:\\WINDOWS\\SCANDSKW.EXE", "/N C:D:") == "C:\\WINDOWS\\SCANDSKW.EXE /N C:D:");
    // Empty options still leave the blank after the program path.
    CHECK(dt::ToolCommandLine("C:\\WINDOWS\\SCANDSKW.EXE", "") == "C:\\WINDOWS\\SCANDSKW.EXE ");
}

TEST_CASE("defragmenters and CHKDSK: Sage slots, one run per selected drive in letter order") {
    CHECK(dt::ToolCommandLine("C:\\WINDOWS\\defrag.exe", dt::DefragRunOptions(9)) ==
          "C:\\WINDOWS\\defrag.exe /SAGERUN:9 ");
    CHECK(dt::ToolCommandLine("C:\\WINDOWS\\defrag.exe", dt::SageSetOptions(4)) ==
          "C:\\WINDOWS\\defrag.exe /SAGESET:4");
    // Drives come out in letter order whatever the order chosen, each followed by -f.
    CHECK(dt::DefragXPDriveOptions(Selected({'E', 'C'})) == std::vector<std::string>{"C: -f", "E: -f"});
    CHECK(dt::DefragXPDriveOptions(Selected({})).empty());
    CHECK(dt::ChkdskDriveOptions(Selected({'D', 'C'}), true) == std::vector<std::string>{"C: /F", "D: /F"});
    // Without fixing, a blank stands where /F would go.
    CHECK(dt::ChkdskDriveOptions(Selected({'C'}), false) == std::vector<std::string>{"C: "});
    CHECK(dt::ToolCommandLine("C:\\WINNT\\system32\\CHKDSK.EXE", "C: ") == "C:\\WINNT\\system32\\CHKDSK.EXE C: ");
    CHECK(dt::SelectedDriveLetters(Selected({'Z', 'A'})) == std::vector<char>{'A', 'Z'});
}

TEST_CASE("CHKDSK console: exact class, tool name anywhere in the title; the answer key") {
    struct Case {
        const char* className;
        const char* title;
        bool match;
    };
    // The class must match exactly, case included, while the tool's file name may sit anywhere in
    // the title in any case; another class or an empty title is no match.
    const Case cases[] = {
        {"ConsoleWindowClass", "C:\\WINNT\\system32\\CHKDSK.EXE", true},
        {"ConsoleWindowClass", "c:\\winnt\\system32\\chkdsk.exe C: /F", true},
        {"consolewindowclass", "C:\\WINNT\\system32\\CHKDSK.EXE", false},
        {"ConsoleWindowClass", "C:\\WINNT\\system32\\cmd.exe", false},
        {"WineConsoleClass", "CHKDSK.EXE", false},
        {"ConsoleWindowClass", "", false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.className);
        CAPTURE(c.title);
        CHECK(dt::IsChkdskConsole(c.className, c.title) == c.match);
    }
    CHECK(dt::ChkdskAnswerKey(true) == 0x59);
    CHECK(dt::ChkdskAnswerKey(false) == 0x4E);
}

TEST_CASE("antivirus scanner: program, options, browsed folders and the OK check") {
    CHECK(dt::NortonProgramPath("C:\\Program Files\\NAV", true) == "C:\\Program Files\\NAV\\NAVW32.exe");
    CHECK(dt::NortonProgramPath("C:\\Program Files\\NAV\\", false) == "C:\\Program Files\\NAV\\navwnt.exe");
    // Mode 0 starts with /A, mode 1 with /L, mode 2 with the folder list, any other mode with
    // nothing; extra options follow /NORESULTS and its blank.
    CHECK(dt::NortonOptions(0, "ignored", "/S") == "/A /NORESULTS /S");
    CHECK(dt::NortonOptions(1, "", "") == "/L /NORESULTS ");
    CHECK(dt::NortonOptions(2, "", "/X") == " /NORESULTS /X");
    CHECK(dt::NortonOptions(7, "x", "") == " /NORESULTS ");
    const std::string twice = dt::AppendQuotedFolder(dt::AppendQuotedFolder("", "C:\\Data"), "D:\\Work");
    CHECK(twice == " \"C:\\Data\" \"D:\\Work\"");
    // No second blank is added after text already ending in one.
    CHECK(dt::AppendQuotedFolder("\"C:\\A\" ", "D:\\B") == "\"C:\\A\" \"D:\\B\"");
    // The program path, quoted for its blank, two blanks before the first folder.
    CHECK(dt::ToolCommandLine("C:\\Program Files\\NAV\\NAVW32.exe", dt::NortonOptions(2, twice, "")) ==
          "\"C:\\Program Files\\NAV\\NAVW32.exe\"  \"C:\\Data\" \"D:\\Work\" /NORESULTS ");
    // Only mode 2 needs folders, and blanks alone count as none.
    CHECK(dt::NortonSettingProblem(2, "  ") == std::optional<std::string>("パスが指定されていません。"));
    CHECK_FALSE(dt::NortonSettingProblem(2, " \"C:\\Data\""));
    CHECK_FALSE(dt::NortonSettingProblem(0, ""));
}
