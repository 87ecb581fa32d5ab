#include <doctest/doctest.h>

#include <map>

#include "tasks/DriveSelectionRules.h"

namespace {

// A machine with A: floppy, C: and D: fixed, E: CD-ROM, F: network, R: RAM
// disk; every other letter absent (type 1, no root folder).
unsigned FakeDriveType(char letter) {
    static const std::map<char, unsigned> types{{'A', 2}, {'C', 3}, {'D', 3}, {'E', 5}, {'F', 4}, {'R', 6}};
    const auto found = types.find(letter);
    return found == types.end() ? 1u : found->second;
}

std::string Marks(std::initializer_list<char> letters) {
    std::string text(26, '0');
    for (const char letter : letters) text[static_cast<size_t>(letter - 'A')] = '1';
    return text;
}

}  // namespace

TEST_CASE("stored drive selection: read back, non-fixed drives dropped, saved as 26 characters") {
    struct Case {
        const char* name;
        std::string stored;
        std::string saved;
    };
    const Case cases[] = {
        {"default, all 26 selected: only fixed and RAM drives stay", std::string(26, '1'),
         Marks({'C', 'D', 'R'})},
        {"four characters 0011 select C and D, the rest unselected", "0011", Marks({'C', 'D'})},
        {"a selected CD-ROM, network and floppy drive are saved as 0", Marks({'A', 'E', 'F', 'D'}),
         Marks({'D'})},
        {"empty text selects nothing", "", Marks({})},
        {"only the character 1 selects", "2Y1x1", Marks({'C'})},
        {"a text longer than 26 characters: the rest is ignored", std::string(40, '1'),
         Marks({'C', 'D', 'R'})},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const dt::DriveSelection selection = dt::DriveSelectionFromText(c.stored, FakeDriveType);
        CHECK(dt::DriveSelectionText(selection) == c.saved);
    }
}

TEST_CASE("drive list items: letter, colon, label in brackets; mapped back by the first character") {
    CHECK(dt::DriveItemText('C', "SYSTEM") == "C: [SYSTEM]");
    CHECK(dt::DriveItemText('D', "") == "D: []");
    CHECK(dt::DriveItemText('Z', "ボリューム") == "Z: [ボリューム]");
    CHECK(dt::DriveIndexOfItem("A: [x]") == 0);
    CHECK(dt::DriveIndexOfItem("Z: []") == 25);
    CHECK(dt::DriveIndexOfItem(dt::DriveItemText('R', "C: [D]")) == 17);
    CHECK(dt::DriveIndexOfItem("") == -1);
    CHECK(dt::DriveIndexOfItem("c: [lower]") == -1);
    CHECK(dt::DriveIndexOfItem("[") == -1);
}
