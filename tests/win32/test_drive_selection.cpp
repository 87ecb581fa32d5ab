#include <doctest/doctest.h>

#include <map>

#include "WinTestSupport.h"
#include "tasks/DriveSelection.h"

namespace {

// Drive types faked over the prefix's real drives (C: and Z:, both fixed):
// C: stays fixed, E: is a CD-ROM, S: a RAM disk that has no volume to read,
// Z: becomes a network drive; every other letter is absent.
unsigned FakeDriveType(char letter) {
    static const std::map<char, unsigned> types{{'C', DRIVE_FIXED}, {'E', DRIVE_CDROM},
                                                {'S', DRIVE_RAMDISK}, {'Z', DRIVE_REMOTE}};
    const auto found = types.find(letter);
    return found == types.end() ? DRIVE_NO_ROOT_DIR : found->second;
}

struct FakeDriveTypes : dt::DriveTypes {
    unsigned (*Lookup)(char) = FakeDriveType;
    unsigned TypeOf(char letter) override { return Lookup(letter); }
};

struct DriveFixture {
    std::shared_ptr<FakeDriveTypes> types = std::make_shared<FakeDriveTypes>();
    dt::Seam<dt::DriveTypes>::ScopedOverride typesSeam{dt::DriveTypesSeam, types};
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    dt::CheckListBox list;

    DriveFixture() {
        REQUIRE(parent);
        REQUIRE(list.Attach(CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | dt::CheckListBox::Style, 0, 0, 200, 200,
                                            parent, reinterpret_cast<HMENU>(100), GetModuleHandleW(nullptr),
                                            nullptr)));
    }
    ~DriveFixture() { DestroyWindow(parent); }
    std::vector<std::string> Items() const {
        std::vector<std::string> items;
        for (int i = 0; i < list.Count(); ++i) items.push_back(list.Text(i));
        return items;
    }
};

std::string Marks(std::initializer_list<char> letters) {
    std::string text(26, '0');
    for (const char letter : letters) text[static_cast<size_t>(letter - 'A')] = '1';
    return text;
}

}  // namespace

TEST_CASE("the real drive types of the prefix: C: and D: fixed, R: a RAM disk, E: a CD-ROM, A: a floppy") {
    CHECK(dt::SystemDriveType('C') == DRIVE_FIXED);
    CHECK(dt::SystemDriveType('Q') == DRIVE_NO_ROOT_DIR);
    CHECK(dt::VolumeLabel('Q') == "");
    // The drives the test prefix adds for the tasks.
    CHECK(dt::SystemDriveType('D') == DRIVE_FIXED);
    CHECK(dt::SystemDriveType('R') == DRIVE_RAMDISK);
    CHECK(dt::SystemDriveType('E') == DRIVE_CDROM);
    CHECK(dt::SystemDriveType('A') == DRIVE_REMOVABLE);
    CHECK(dt::VolumeLabel('D') == "DATA");
    CHECK(dt::VolumeLabel('R') == "RAMDISK");
}

TEST_CASE("loading a stored selection drops drives that are not fixed or RAM drives") {
    DriveFixture f;
    CHECK(dt::DriveSelectionText(dt::LoadDriveSelection(std::string(26, '1'))) == Marks({'C', 'S'}));
    CHECK(dt::DriveSelectionText(dt::LoadDriveSelection(Marks({'E', 'S', 'Z'}))) == Marks({'S'}));
}

TEST_CASE("a drive-types snapshot asks each letter once while it lives, then the service is asked again") {
    DriveFixture f;
    static std::map<char, int> asked;
    asked.clear();
    f.types->Lookup = [](char letter) {
        ++asked[letter];
        return FakeDriveType(letter);
    };
    {
        const dt::DriveTypesSnapshot snapshot;
        for (int load = 0; load < 3; ++load)
            CHECK(dt::DriveSelectionText(dt::LoadDriveSelection(std::string(26, '1'))) == Marks({'C', 'S'}));
        CHECK(asked.size() == 26);
        CHECK(asked['C'] == 1);
        CHECK(asked['Q'] == 1);
    }
    dt::LoadDriveSelection(Marks({'C'}));
    CHECK(asked['C'] == 2);
}

TEST_CASE("drive list: fixed and RAM drives only, ticked as selected, first item current, ticks taken back") {
    DriveFixture f;
    dt::DriveSelection selection = dt::DriveSelectionFromText(Marks({'C', 'E'}), [](char) { return 3u; });
    dt::FillDriveList(f.list, selection);

    const auto items = f.Items();
    REQUIRE(items.size() == 2);
    CHECK(items[0].rfind("C: [", 0) == 0);
    CHECK(items[0].back() == ']');
    CHECK(items[1] == "S: []");  // a label that cannot be read shows empty brackets
    CHECK(f.list.Checked(0));
    CHECK_FALSE(f.list.Checked(1));
    CHECK(f.list.Selected() == 0);
    // E: was selected but is a CD-ROM now: dropped while the list is filled.
    CHECK(dt::DriveSelectionText(selection) == Marks({'C'}));

    f.list.SetChecked(0, false);
    f.list.SetChecked(1, true);
    selection[3] = true;  // D: is not in the list and keeps its entry
    dt::TakeDriveList(f.list, selection);
    CHECK(dt::DriveSelectionText(selection) == Marks({'D', 'S'}));
}

TEST_CASE("drive list: no fixed drive at all leaves an empty list without a current item") {
    DriveFixture f;
    f.types->Lookup = [](char) { return static_cast<unsigned>(DRIVE_CDROM); };
    dt::DriveSelection selection = dt::LoadDriveSelection(std::string(26, '1'));
    dt::FillDriveList(f.list, selection);
    CHECK(f.list.Count() == 0);
    CHECK(f.list.Selected() == LB_ERR);
    dt::TakeDriveList(f.list, selection);
    CHECK(dt::DriveSelectionText(selection) == std::string(26, '0'));
}
