// CustomTask.ini: nine slots of five keys each, in a file next to the
// program that anyone may edit or damage. Input: a control line (the slot's
// number, its flags and its row), the task name, the command line, then
// three raw texts that replace the stored Usual, RunEnabled and ListIndex;
// the whole input is also one more value to write and read back.
#include "FuzzInput.h"

#include "app/CommandLineRules.h"
#include "platform/ValueText.h"
#include "usertasks/CustomTaskRules.h"

using fuzz::ByteAt;

namespace {

const char* const kFile = "C:\\Program Files\\Dusktender\\CustomTask.ini";

bool Same(const dt::CustomSlot& a, const dt::CustomSlot& b) {
    return a.Exist == b.Exist && a.RunEnabled == b.RunEnabled && a.ListIndex == b.ListIndex &&
           a.TaskName == b.TaskName && a.CommandLine == b.CommandLine;
}

// What the system's profile functions give back for a stored value, kept
// apart from the program's own ProfileValueAsRead so each checks the other:
// blanks around it go, then one pair of the same quotation marks (double or
// single) around the whole of it.
std::string AsTheSystemReads(const std::string& stored) {
    const size_t first = stored.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::string v = stored.substr(first, stored.find_last_not_of(" \t") - first + 1);
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) v = v.substr(1, v.size() - 2);
    return v;
}

void CheckProfileValue(const std::string& value) {
    const std::string stored = dt::ProfileValueToWrite(value);
    FUZZ_REQUIRE(AsTheSystemReads(stored) == value);
    FUZZ_REQUIRE(dt::ProfileValueAsRead(stored) == value);
    FUZZ_REQUIRE(dt::ProfileValueAsRead(value) == AsTheSystemReads(value));
    // Only what the profile functions would change is wrapped.
    if (AsTheSystemReads(value) == value) FUZZ_REQUIRE(stored == value);
}

// A copy of a file that counts the writes made to it.
struct CountingIniFile : dt::MemoryIniFile {
    explicit CountingIniFile(const dt::MemoryIniFile& file) : dt::MemoryIniFile(file) {}
    int Writes = 0;
    uint32_t WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                            const std::string& file) override {
        ++Writes;
        return dt::MemoryIniFile::WriteIniString(section, key, value, file);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const std::string control = in.Field();
    dt::CustomSlot slot;
    slot.Exist = ByteAt(control, 1) & 1;
    slot.RunEnabled = ByteAt(control, 1) & 2;
    slot.ListIndex = static_cast<int16_t>(ByteAt(control, 2) << 8 | ByteAt(control, 3));
    slot.TaskName = in.Field();
    slot.CommandLine = in.Field();
    const std::string usual = in.Field(), runEnabled = in.Field(), listIndex = in.Rest();
    const int32_t number = static_cast<int32_t>(ByteAt(control, 0) % 9) + 1;
    const int32_t neighbour = number % 9 + 1;

    CheckProfileValue(in.All());
    CheckProfileValue(slot.TaskName);
    CheckProfileValue(slot.CommandLine);

    // A slot saved and read back is the same, and leaves its neighbour alone.
    dt::MemoryIniFile ini;
    dt::CustomSlot other;
    other.Exist = true;
    other.ListIndex = 3;
    other.TaskName = "\"夜間\"";
    other.CommandLine = " ping -n 2 127.0.0.1 ";
    dt::SaveCustomSlot(ini, kFile, neighbour, other);
    dt::SaveCustomSlot(ini, kFile, number, slot);
    FUZZ_REQUIRE(Same(dt::ReadCustomSlot(ini, kFile, number), slot));
    FUZZ_REQUIRE(Same(dt::ReadCustomSlot(ini, kFile, neighbour), other));
    const auto keys = ini.Section(kFile, std::to_string(number));
    FUZZ_REQUIRE(keys.size() == 5 && keys[0].first == "Usual" && keys[1].first == "RunEnabled" &&
                 keys[2].first == "ListIndex" && keys[3].first == "TaskName" && keys[4].first == "CommandLine");

    // Damaged keys, written by hand (keys in another case, values raw): each
    // bad one reads as its default, a good one as its value; the name and
    // the command line are never lost.
    ini.WriteIniString(std::to_string(number), "USUAL", usual, kFile);
    ini.WriteIniString(std::to_string(number), "runenabled", runEnabled, kFile);
    ini.WriteIniString(std::to_string(number), "ListIndex", listIndex, kFile);
    const dt::CustomSlot damaged = dt::ReadCustomSlot(ini, kFile, number);
    FUZZ_REQUIRE(damaged.TaskName == slot.TaskName);
    FUZZ_REQUIRE(damaged.CommandLine == slot.CommandLine);
    bool flag = false;
    const bool usualGood = dt::TryTextToBool(dt::ProfileValueAsRead(usual), flag);
    FUZZ_REQUIRE(damaged.Exist == (usualGood && flag));
    const bool runGood = dt::TryTextToBool(dt::ProfileValueAsRead(runEnabled), flag);
    FUZZ_REQUIRE(damaged.RunEnabled == (runGood && flag));
    int64_t row = 0;
    const bool rowGood = dt::TryTextToInt(dt::ProfileValueAsRead(listIndex), INT16_MIN, INT16_MAX, row);
    FUZZ_REQUIRE(damaged.ListIndex == (rowGood ? row : -1));
    FUZZ_REQUIRE(Same(dt::ReadCustomSlot(ini, kFile, neighbour), other));
    FUZZ_REQUIRE(ini.Section(kFile, std::to_string(number)).size() == 5);

    // Loading the damaged slot at start-up gives what a read gives and
    // repairs what it must; loading it once more writes nothing.
    {
        CountingIniFile copy(ini);
        FUZZ_REQUIRE(Same(dt::LoadCustomSlot(copy, kFile, number), damaged));
        FUZZ_REQUIRE(Same(dt::ReadCustomSlot(copy, kFile, number), damaged));
        FUZZ_REQUIRE(Same(dt::ReadCustomSlot(copy, kFile, neighbour), other));
        copy.Writes = 0;
        FUZZ_REQUIRE(Same(dt::LoadCustomSlot(copy, kFile, number), damaged));
        FUZZ_REQUIRE(copy.Writes == 0);
    }

    // Saving the slot again repairs it.
    dt::SaveCustomSlot(ini, kFile, number, damaged);
    FUZZ_REQUIRE(Same(dt::ReadCustomSlot(ini, kFile, number), damaged));

    // The settings dialog refuses exactly the texts of spaces only.
    const auto problem = dt::CustomSettingProblem(slot.TaskName, slot.CommandLine);
    const bool nameEmpty = slot.TaskName.find_first_not_of(' ') == std::string::npos;
    const bool commandEmpty = slot.CommandLine.find_first_not_of(' ') == std::string::npos;
    FUZZ_REQUIRE(problem.has_value() == (nameEmpty || commandEmpty));
    if (problem) FUZZ_REQUIRE(!problem->empty());

    // A browsed program path (no quotation mark can be in one) becomes a
    // command line whose program is the whole path, blanks and all.
    if (slot.CommandLine.find('"') == std::string::npos)
        FUZZ_REQUIRE(dt::StripProgramPath(dt::QuotedCommandPath(slot.CommandLine) + " /x") == "/x");
    return 0;
}
