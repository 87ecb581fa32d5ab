// The drive selection of ScanDisk, CHKDSK and the XP defragmenter: 26
// characters in the store, read back against the drives there are now.
// Input: the stored text, then a line of drive types (one character a
// letter, its value modulo 8 as GetDriveType would give it), then a volume
// label.
#include "FuzzInput.h"

#include "tasks/DriveSelectionRules.h"
#include "tasks/ToolCommandLines.h"

namespace {

dt::DriveSelection Selectable(const unsigned (&types)[26]) {
    dt::DriveSelection s{};
    for (int i = 0; i < 26; ++i) s[static_cast<size_t>(i)] = types[i] == 3 || types[i] == 6;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const std::string stored = in.Field(), typeLine = in.Field(), label = in.Rest();
    unsigned types[26];
    for (size_t i = 0; i < 26; ++i)
        types[i] = i < typeLine.size() ? static_cast<unsigned char>(typeLine[i]) % 8 : (i * 5 + size) % 8;
    bool askedOutside = false;
    const dt::DriveTypeLookup lookup = [&](char letter) {
        if (letter < 'A' || letter > 'Z') return askedOutside = true, 0u;
        return types[letter - 'A'];
    };
    const dt::DriveSelection selectable = Selectable(types);

    const dt::DriveSelection read = dt::DriveSelectionFromText(stored, lookup);
    FUZZ_REQUIRE(!askedOutside);
    for (size_t i = 0; i < 26; ++i) {
        // Never a letter the type lookup refuses.
        if (read[i]) FUZZ_REQUIRE(selectable[i]);
        // A selectable letter keeps what the text says; a short text selects nothing more.
        if (selectable[i]) FUZZ_REQUIRE(read[i] == (i < stored.size() && stored[i] == '1'));
    }

    // Written and read back, on the same drives: the same selection.
    const std::string text = dt::DriveSelectionText(read);
    FUZZ_REQUIRE(text.size() == 26 && text.find_first_not_of("01") == std::string::npos);
    FUZZ_REQUIRE(dt::DriveSelectionFromText(text, lookup) == read);
    const dt::DriveSelection anySelection = [&] {
        dt::DriveSelection s{};
        for (size_t i = 0; i < 26; ++i) s[i] = ((size + i * 7) ^ (i < stored.size() ? stored[i] : 0)) & 1;
        return s;
    }();
    FUZZ_REQUIRE(dt::DriveSelectionFromText(dt::DriveSelectionText(anySelection), [](char) { return 3u; }) ==
                 anySelection);

    // The tools' runs: one per selected letter, in letter order.
    const std::vector<char> letters = dt::SelectedDriveLetters(read);
    const std::vector<std::string> xp = dt::DefragXPDriveOptions(read);
    const std::vector<std::string> chk = dt::ChkdskDriveOptions(read, size & 1);
    FUZZ_REQUIRE(xp.size() == letters.size() && chk.size() == letters.size());
    for (size_t k = 0; k < letters.size(); ++k) {
        FUZZ_REQUIRE(k == 0 || letters[k - 1] < letters[k]);
        FUZZ_REQUIRE(read[static_cast<size_t>(letters[k] - 'A')]);
        FUZZ_REQUIRE(xp[k].substr(0, 2) == std::string(1, letters[k]) + ":");
        FUZZ_REQUIRE(chk[k].substr(0, 2) == std::string(1, letters[k]) + ":");
    }
    size_t count = 0;
    for (const bool s : read) count += s;
    FUZZ_REQUIRE(letters.size() == count);
    // ScanDisk's list: "C:D:" for the selected letters that are still fixed or RAM drives.
    const std::string list = dt::ScandiskDriveList(read, lookup);
    FUZZ_REQUIRE(list.size() == 2 * count);
    for (size_t k = 0; k < letters.size(); ++k)
        FUZZ_REQUIRE(list.substr(2 * k, 2) == std::string(1, letters[k]) + ":");
    const std::string none = dt::ScandiskDriveList(read, [](char) { return 5u; });  // all CD-ROMs now
    FUZZ_REQUIRE(none.empty());

    // A list item names its drive whatever the label (Japanese, cut in half...).
    for (size_t i = 0; i < 26; ++i)
        FUZZ_REQUIRE(dt::DriveIndexOfItem(dt::DriveItemText(dt::DriveLetter(static_cast<int>(i)), label)) ==
                     static_cast<int>(i));
    const int index = dt::DriveIndexOfItem(label);
    FUZZ_REQUIRE(index >= -1 && index < 26);
    FUZZ_REQUIRE(index == -1 || label[0] == dt::DriveLetter(index));
    return 0;
}
