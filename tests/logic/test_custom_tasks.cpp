#include <doctest/doctest.h>

#include "usertasks/CustomTaskMenu.h"
#include "usertasks/CustomTaskRules.h"

using dt::CustomSlot;
using dt::MemoryIniFile;
using Keys = std::vector<std::pair<std::string, std::string>>;

namespace {

const char* const kFile = "C:\\Dusktender\\CustomTask.ini";

}  // namespace

TEST_CASE("custom slot: missing keys read as defaults; five keys written back in order") {
    MemoryIniFile ini;
    const CustomSlot fresh = dt::ReadCustomSlot(ini, kFile, 4);
    CHECK_FALSE(fresh.Exist);
    CHECK_FALSE(fresh.RunEnabled);
    CHECK(fresh.ListIndex == -1);
    CHECK(fresh.TaskName.empty());
    CHECK(fresh.CommandLine.empty());

    dt::SaveCustomSlot(ini, kFile, 4, fresh);
    CHECK(ini.Section(kFile, "4") == Keys{{"Usual", "False"},
                                          {"RunEnabled", "False"},
                                          {"ListIndex", "-1"},
                                          {"TaskName", ""},
                                          {"CommandLine", ""}});
    CHECK(ini.Section(kFile, "1").empty());

    CustomSlot edited;
    edited.Exist = true;
    edited.RunEnabled = true;
    edited.ListIndex = 12;
    edited.TaskName = "  夜間バックアップ ";
    edited.CommandLine = "\"C:\\Program Files\\Backup\\bk.exe\" /all";
    dt::SaveCustomSlot(ini, kFile, 4, edited);
    CHECK(ini.Section(kFile, "4") == Keys{{"Usual", "True"},
                                          {"RunEnabled", "True"},
                                          {"ListIndex", "12"},
                                          {"TaskName", "\"  夜間バックアップ \""},  // blanks kept
                                          {"CommandLine", "\"C:\\Program Files\\Backup\\bk.exe\" /all"}});
    const CustomSlot back = dt::ReadCustomSlot(ini, kFile, 4);
    CHECK(back.Exist);
    CHECK(back.RunEnabled);
    CHECK(back.ListIndex == 12);
    CHECK(back.TaskName == edited.TaskName);
    CHECK(back.CommandLine == edited.CommandLine);
}

namespace {

// The in-memory file, with every write noted.
struct WatchedIniFile : MemoryIniFile {
    std::vector<std::string> Written;
    uint32_t WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                            const std::string& file) override {
        Written.push_back(section + "/" + key + "=" + value);
        return MemoryIniFile::WriteIniString(section, key, value, file);
    }
};

// A file that refuses some keys with the given error codes and takes the rest.
struct RefusingIniFile : WatchedIniFile {
    std::vector<std::pair<std::string, uint32_t>> Refused;
    uint32_t WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                            const std::string& file) override {
        for (const auto& [refusedKey, error] : Refused)
            if (key == refusedKey) {
                Written.push_back(section + "/" + key + " refused");
                return error;
            }
        return WatchedIniFile::WriteIniString(section, key, value, file);
    }
};

}  // namespace

TEST_CASE("custom slot: a key that cannot be written is reported with the first error; every key is tried") {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, uint32_t>> refused;
        uint32_t error;
    };
    const Case cases[] = {
        {"all written", {}, 0},
        {"only the last key", {{"CommandLine", 5}}, 5},
        {"two keys: the first failure counts", {{"RunEnabled", 32}, {"TaskName", 5}}, 32},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CustomSlot slot;
        slot.TaskName = "夜";
        RefusingIniFile saved;
        saved.Refused = c.refused;
        CHECK(dt::SaveCustomSlot(saved, kFile, 2, slot) == c.error);
        CHECK(saved.Written.size() == 5);
        // Loading an empty file writes every key back, with the same report.
        RefusingIniFile loaded;
        loaded.Refused = c.refused;
        uint32_t error = 99;
        dt::LoadCustomSlot(loaded, kFile, 2, &error);
        CHECK(error == c.error);
        CHECK(loaded.Written.size() == 5);
    }
    // A complete slot needs no write-back, so nothing can fail.
    RefusingIniFile complete;
    dt::SaveCustomSlot(complete, kFile, 2, CustomSlot{});
    complete.Refused = {{"Usual", 5}, {"RunEnabled", 5}, {"ListIndex", 5}, {"TaskName", 5}, {"CommandLine", 5}};
    uint32_t error = 99;
    dt::LoadCustomSlot(complete, kFile, 2, &error);
    CHECK(error == 0);
}

TEST_CASE("loading a slot writes back only what is missing or stored in another form") {
    struct Case {
        const char* name;
        Keys stored;
        std::vector<std::string> written;
        Keys after;
    };
    const Keys complete{{"Usual", "True"}, {"RunEnabled", "False"}, {"ListIndex", "0"},
                        {"TaskName", "\"  夜 \""}, {"CommandLine", "'x.exe'"}};
    const Case cases[] = {
        {"complete", complete, {}, complete},
        {"empty file",
         {},
         {"3/Usual=False", "3/RunEnabled=False", "3/ListIndex=-1", "3/TaskName=", "3/CommandLine="},
         {{"Usual", "False"}, {"RunEnabled", "False"}, {"ListIndex", "-1"}, {"TaskName", ""}, {"CommandLine", ""}}},
        {"other forms and a gap",
         {{"Usual", "1"}, {"ListIndex", " +3"}, {"TaskName", ""}, {"CommandLine", "0"}},
         {"3/Usual=True", "3/RunEnabled=False", "3/ListIndex=3"},
         {{"Usual", "True"}, {"ListIndex", "3"}, {"TaskName", ""}, {"CommandLine", "0"}, {"RunEnabled", "False"}}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        WatchedIniFile ini;
        for (const auto& [key, value] : c.stored) ini.MemoryIniFile::WriteIniString("3", key, value, kFile);
        const CustomSlot slot = dt::LoadCustomSlot(ini, kFile, 3);
        CHECK(ini.Written == c.written);
        CHECK(ini.Section(kFile, "3") == c.after);
        // What it loads is what the plain read gives.
        const CustomSlot read = dt::ReadCustomSlot(ini, kFile, 3);
        CHECK(slot.Exist == read.Exist);
        CHECK(slot.RunEnabled == read.RunEnabled);
        CHECK(slot.ListIndex == read.ListIndex);
        CHECK(slot.TaskName == read.TaskName);
        CHECK(slot.CommandLine == read.CommandLine);
    }
}

TEST_CASE("profile values: what the profile functions would change is stored so that it reads back exactly") {
    struct Case {
        const char* value;
        const char* stored;
    };
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"\"C:\\a b\\x.exe\" \"arg\"", "\"\"C:\\a b\\x.exe\" \"arg\"\""},  // quoted program, quoted argument
        {"\"C:\\Tools\\a.exe\"", "\"\"C:\\Tools\\a.exe\"\""},           // as Browse gives it
        {"'x'", "\"'x'\""},
        {"\"", "\""},                     // one quotation mark is left alone by the reader
        {"\"open", "\"open"},
        {"'a\"", "'a\""},                 // different marks are no pair
        {" lead", "\" lead\""},
        {"trail\t", "\"trail\t\""},
        {"\"\"", "\"\"\"\""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.value);
        CHECK(dt::ProfileValueToWrite(c.value) == c.stored);
        CHECK(dt::ProfileValueAsRead(dt::ProfileValueToWrite(c.value)) == c.value);
    }
    // Files written before: a value stored bare reads as the profile functions read it.
    CHECK(dt::ProfileValueAsRead("  \"C:\\Tools\\a.exe\"  ") == "C:\\Tools\\a.exe");
    CHECK(dt::ProfileValueAsRead(" x ") == "x");
}

TEST_CASE("custom slot: a damaged value takes its default and never costs the name and command line") {
    struct Case {
        const char* usual;
        const char* runEnabled;
        const char* listIndex;
        bool exist, run;
        int16_t row;
    };
    const Case cases[] = {
        {"maybe", "True", "2", false, true, 2},
        {"True", "", "3", true, false, 3},
        {"1", "-1", "abc", true, true, -1},
        {"0", "TRUE", "40000", false, true, -1},  // beyond a 16-bit row
        {"True", "x", " 5 ", true, false, 5},
    };
    for (const Case& c : cases) {
        CAPTURE(c.usual);
        CAPTURE(c.runEnabled);
        CAPTURE(c.listIndex);
        MemoryIniFile ini;
        ini.WriteIniString("7", "Usual", c.usual, kFile);
        ini.WriteIniString("7", "RunEnabled", c.runEnabled, kFile);
        ini.WriteIniString("7", "ListIndex", c.listIndex, kFile);
        ini.WriteIniString("7", "TaskName", "掃除", kFile);
        ini.WriteIniString("7", "CommandLine", "cleanup.exe /q", kFile);

        const CustomSlot slot = dt::ReadCustomSlot(ini, kFile, 7);
        CHECK(slot.Exist == c.exist);
        CHECK(slot.RunEnabled == c.run);
        CHECK(slot.ListIndex == c.row);
        dt::SaveCustomSlot(ini, kFile, 7, slot);
        CHECK(ini.Section(kFile, "7") == Keys{{"Usual", c.exist ? "True" : "False"},
                                              {"RunEnabled", c.run ? "True" : "False"},
                                              {"ListIndex", std::to_string(c.row)},
                                              {"TaskName", "掃除"},
                                              {"CommandLine", "cleanup.exe /q"}});
    }
}

TEST_CASE("custom task file path, menu caption and browsed command line") {
    CHECK(dt::CustomTaskIniPathIn("C:\\Program Files\\Dusktender") ==
          "C:\\Program Files\\Dusktender\\CustomTask.ini");
    CHECK(dt::CustomTaskIniPathIn("C:\\") == "C:\\CustomTask.ini");
    CHECK(dt::CustomTaskMenuCaption("", 1) == "(&1)");
    CHECK(dt::CustomTaskMenuCaption("夜間バックアップ", 9) == "夜間バックアップ(&9)");
    // Quoted although the path holds no space.
    CHECK(dt::QuotedCommandPath("C:\\Tools\\a.exe") == "\"C:\\Tools\\a.exe\"");
}

TEST_CASE("custom task menu: nine items from the slots, named and ticked by them; items map to slot numbers") {
    using dt::CustomTaskMenuSlot;
    struct Case {
        const char* name;
        std::vector<CustomTaskMenuSlot> slots;
        std::vector<std::string> captions;  // of items 1, 2, 3 and 9
        std::vector<bool> ticks;            // likewise
    };
    const Case cases[] = {
        {"no slot loaded", {}, {"(&1)", "(&2)", "(&3)", "(&9)"}, {false, false, false, false}},
        {"a named slot not in use keeps its name, unticked; an empty cell shows nothing",
         {{"掃除", false}, {}, {"夜間バックアップ", true}},
         {"掃除(&1)", "(&2)", "夜間バックアップ(&3)", "(&9)"},
         {false, false, true, false}},
        {"cells beyond the ninth have no item",
         {{"a", true}, {"b", false}, {"c", true}, {}, {}, {}, {}, {}, {"i", true}, {"ten", true}},
         {"a(&1)", "b(&2)", "c(&3)", "i(&9)"},
         {true, false, true, true}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const auto items = dt::CustomTaskMenuItems(c.slots);
        REQUIRE(items.size() == 9);
        std::vector<std::string> captions;
        std::vector<bool> ticks;
        for (size_t i : {0, 1, 2, 8}) {
            CHECK(items[i].Offset == static_cast<int>(i));
            captions.push_back(items[i].Caption);
            ticks.push_back(items[i].Ticked);
        }
        CHECK(captions == c.captions);
        CHECK(ticks == c.ticks);
    }
    for (int k = 1; k <= 9; ++k) CHECK(dt::CustomTaskOfMenuItem(dt::CustomTaskMenuOffset(k)) == k);
    for (int offset : {-1, 9, -202}) CHECK_FALSE(dt::CustomTaskOfMenuItem(offset));
}

TEST_CASE("custom task settings: OK needs a name and a command beyond spaces") {
    const std::string noName = "タスク名が指定されていません。";
    const std::string noCommand = "実行コマンドが指定されていません。";
    struct Case {
        const char* name;
        const char* command;
        std::string problem;  // empty: accepted
    };
    const Case cases[] = {
        {"", "a.exe", noName},
        {"   ", "a.exe", noName},
        {"", "", noName},  // the name is checked first
        {"掃除", "", noCommand},
        {"掃除", "  ", noCommand},
        {"  掃除 ", " a.exe ", ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CAPTURE(c.command);
        const auto problem = dt::CustomSettingProblem(c.name, c.command);
        CHECK(problem.value_or("") == c.problem);
    }
}

TEST_CASE("custom task file: a save of the changes writes only the keys that differ from the file") {
    WatchedIniFile ini;
    const CustomSlot stored{true, true, 2, "夜間", "backup.exe /all"};
    SUBCASE("nothing changed: nothing written") {
        CHECK(dt::SaveCustomSlotChanges(ini, kFile, 3, stored, stored) == 0);
        CHECK(ini.Written.empty());
    }
    SUBCASE("the tick and the row changed: those two, in the file's order") {
        CustomSlot moved = stored;
        moved.RunEnabled = false;
        moved.ListIndex = 5;
        CHECK(dt::SaveCustomSlotChanges(ini, kFile, 3, moved, stored) == 0);
        CHECK(ini.Written == std::vector<std::string>{"3/RunEnabled=False", "3/ListIndex=5"});
    }
    SUBCASE("a new command: written as a whole save would write it") {
        CustomSlot edited = stored;
        edited.CommandLine = " spaced.exe ";
        CHECK(dt::SaveCustomSlotChanges(ini, kFile, 3, edited, stored) == 0);
        CHECK(ini.Written == std::vector<std::string>{"3/CommandLine=\" spaced.exe \""});
    }
}
