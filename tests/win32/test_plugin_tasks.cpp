// Plug-in tasks as the program sees them: the scan of a program folder's
// Plugin folder through this build's DTPLUG.dll, the tasks it keeps, their
// settings, and the About box's list.
#include <doctest/doctest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "platform/ProcAddress.h"
#include "ModalScript.h"
#include "about/frmAbout.h"
#include "core/StartupValues.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"
#include "PluginHostInstall.h"
#include "usertasks/basDLL.h"

using namespace dttest;

namespace {

// A program folder of its own with the test plug-ins in its Plugin folder,
// reached through this build's bridge.
struct PluginFolder {
    // A fresh temporary program folder for each fixture, holding the Plugin folder and the
    // journal.
    std::string folder = MakeTempFolder();
    std::string journal = folder + "\\journal.txt";
    dt::Seam<dt::PluginBridge>::ScopedOverride bridge{dt::PluginBridgeSeam, dt::MakeLibraryBridge(DT_DIST_DTPLUG)};
    // The host goes into a second temporary folder, so this program folder holds only what each
    // test puts in it.
    InstalledPluginHost host{MakeTempFolder()};  // apart: some tests want no bridge in the program folder

    explicit PluginFolder(std::initializer_list<const char*> plugins) {
        CreateDirectoryW(dt::Widen(folder + "\\Plugin").c_str(), nullptr);
        for (const char* plugin : plugins)
            REQUIRE(CopyFileA((std::string(DT_TEST_PLUGINS_DIR) + "/" + plugin).c_str(),
                              (folder + "\\Plugin\\" + plugin).c_str(), FALSE));
        // The test plug-ins journal their calls to the file named by this variable.
        SetEnvironmentVariableA("DT_PLUGIN_JOURNAL", journal.c_str());
    }
    // Cleared so that later tests' plug-ins don't journal into this folder.
    ~PluginFolder() { SetEnvironmentVariableA("DT_PLUGIN_JOURNAL", nullptr); }
    // A set of file names, so it checks which plug-ins were kept and not their order; the order is
    // checked against TaskLists separately.
    std::set<std::string> Kept() const {
        std::set<std::string> names;
        for (const auto& plugin : dt::PluginDLLs) names.insert(plugin->FileName());
        return names;
    }
    std::string Journal() const { return ReadFileBytes(journal); }
};

// Looks the module up by its base name only, so any loaded module of that file name counts.
bool Loaded(const char* file) { return GetModuleHandleA(file) != nullptr; }

// GetErrorMode is of a later Windows than the program's headers name.
UINT CurrentErrorMode() {
    // SetErrorMode returns the previous mode; setting that straight back reads the mode and leaves
    // it unchanged.
    const UINT mode = SetErrorMode(0);
    SetErrorMode(mode);
    return mode;
}

}  // namespace

TEST_CASE("plug-in scan: only 1.0 plug-ins are kept, first in the task list; the rest are unloaded with a line each") {
    MainFixture f;
    PluginFolder p({"TestValid10.dll", "TestNoVersion.dll", "TestVersion11.dll", "TestVersion20.dll",
                    "TestHugeVersion.dll", "TestUnsupported.dll", "TestVersionOnly.dll", "TestFullName.dll",
                    "TestFailingStartup.dll", "TestNotADll.dll"});
    // Ten files cover a valid plug-in, wrong, missing and huge versions, an unsupported one, bare
    // ones, a failing startup and a file that is no DLL.
    dt::ScanPlugins(p.folder);
    // TestUnsupported is kept even though it reports itself unusable; only the version and the
    // load decide whether a plug-in is kept.
    CHECK(p.Kept() == std::set<std::string>{"TestValid10.dll", "TestUnsupported.dll", "TestVersionOnly.dll",
                                            "TestFullName.dll"});
    // Both uppers are last indexes: 3 means four kept plug-ins, and the task list holds exactly
    // those four and nothing else.
    REQUIRE(dt::PluginDLLUpper == 3);
    REQUIRE(dt::TaskListUpper() == 3);
    // Position by position, the task list's entries share the very plug-in objects, in the order
    // the scan kept them.
    for (size_t i = 0; i < 4; ++i) CHECK(dt::TaskLists[i].Class() == dt::PluginDLLs[i]);  // in listing order
    for (const char* refused : {"TestNoVersion.dll", "TestVersion11.dll", "TestVersion20.dll", "TestHugeVersion.dll",
                                "TestFailingStartup.dll", "TestNotADll.dll"}) {
        CAPTURE(refused);
        // A refused file is loaded for its check and unloaded again afterwards.
        CHECK_FALSE(Loaded(refused));
    }
    auto logged = [&f](const std::string& line) {
        // A count of exactly 1, so each refusal is logged once and never twice.
        return std::count(f.log.Lines.begin(), f.log.Lines.end(), line) == 1;
    };
    CHECK(logged("対応していないプラグインのバージョンです(1.1):TestVersion11.dll"));
    CHECK(logged("対応していないプラグインのバージョンです(2.0):TestVersion20.dll"));
    // The version appears in the line as major.minor, just as the plug-in reported it, even at the
    // largest int32 value.
    CHECK(logged("対応していないプラグインのバージョンです(2147483647.0):TestHugeVersion.dll"));
    for (const char* file : {"TestNoVersion.dll", "TestFailingStartup.dll", "TestNotADll.dll"})
        CHECK(logged(std::string("プラグインではありません:") + file));

    auto task = [](const char* file) {
        for (const auto& plugin : dt::PluginDLLs)
            if (plugin->FileName() == file) return plugin;
        return std::shared_ptr<dt::clsDLL>();
    };
    CHECK(task("TestValid10.dll")->TaskName() == "TestValid10");
    CHECK(task("TestValid10.dll")->SupportedSoftName(0) == "TestValid10 software");
    // An index past the plug-in's names gives an empty string rather than an error.
    CHECK(task("TestValid10.dll")->SupportedSoftName(2) == "");
    CHECK(task("TestValid10.dll")->Exist());
    CHECK_FALSE(task("TestUnsupported.dll")->Exist());
    CHECK(task("TestVersionOnly.dll")->Exist());  // no Supported: the bridge's -1 counts as usable
    CHECK(task("TestVersionOnly.dll")->TaskName() == "");
    CHECK(task("TestVersionOnly.dll")->Copyright() == "");
    CHECK(task("TestFullName.dll")->TaskName().size() == 100);  // all 100 bytes, no NUL

    // Released: each kept plug-in is unloaded once both holders let it go.
    dt::ReleasePlugins();
    CHECK(Loaded("TestValid10.dll"));  // the task list still holds it
    dt::ReleaseTaskLists();
    // Only after both ReleasePlugins and ReleaseTaskLists have let go is each kept module
    // unloaded.
    for (const char* kept : {"TestValid10.dll", "TestUnsupported.dll", "TestVersionOnly.dll", "TestFullName.dll"})
        CHECK_FALSE(Loaded(kept));
}

TEST_CASE("plug-in task: its tick and place in a section named after its file; run and settings reach it") {
    MainFixture f;
    PluginFolder p({"TestValid10.dll"});
    // The tick and the row index are read from a section named after the plug-in's file, not after
    // its task name.
    f.store->Write("Dusktender", "TestValid10.dll", "RunEnabled", "True");
    f.store->Write("Dusktender", "TestValid10.dll", "ListIndex", "0");
    dt::SageNo = 4;
    dt::ScanPlugins(p.folder);
    // Only one plug-in is kept, so it sits at index 0.
    REQUIRE(dt::PluginDLLUpper == 0);
    dt::frmMain& main = f.Load();
    // The plug-in row comes first, followed by the fixed shutdown row.
    CHECK(f.Rows() == std::vector<std::string>{"TestValid10", "シャットダウン"});
    CHECK(main.TaskList().Checked(0));
    SetActiveWindow(main.Handle());
    {
        // The program is per-monitor aware; the plug-in's dialog is made
        // DPI-unaware (for the system to scale), and the thread is given back.
        using SetContextFn = HANDLE(WINAPI*)(HANDLE);
        using GetContextFn = HANDLE(WINAPI*)();
        using AwarenessFn = int(WINAPI*)(HANDLE);
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        // Looked up at run time through ProcAddress, as the program's headers don't declare them;
        // a missing one stops the test.
        const auto setContext = dt::ProcAddress<SetContextFn>(user32, "SetThreadDpiAwarenessContext");
        const auto getContext = dt::ProcAddress<GetContextFn>(user32, "GetThreadDpiAwarenessContext");
        const auto awareness = dt::ProcAddress<AwarenessFn>(user32, "GetAwarenessFromDpiAwarenessContext");
        REQUIRE((setContext && getContext && awareness));
        const HANDLE perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
        // The thread's previous context is kept so that it can be put back at the end of the
        // block.
        const HANDLE before = setContext(perMonitorV2);
        // Set only around ShowSetting, so that just this call journals its DPI awareness.
        SetEnvironmentVariableW(L"DT_PLUGIN_JOURNAL_DPI", L"1");
        dt::PluginDLLs[0]->ShowSetting();
        SetEnvironmentVariableW(L"DT_PLUGIN_JOURNAL_DPI", nullptr);
        // Once ShowSetting has returned, the thread's awareness is per-monitor again, as it was
        // set above.
        CHECK(awareness(getContext()) == 2);  // per-monitor again
        setContext(before);
        CHECK(p.Journal().find("TestValid10 ShowSetting owner=") != std::string::npos);
        CHECK(p.Journal().find(" dpi=unaware") != std::string::npos);
    }
    std::string journalAtStart;
    {
        // Run goes to the plug-in host; its start and end lines stand around the host's.
        struct StartWatch : dt::LogSink {
            PluginFolder& folder;
            std::string& journal;
            std::vector<std::string> lines;
            StartWatch(PluginFolder& f, std::string& j) : folder(f), journal(j) {}
            void AddLog(const std::string& text) override {
                // Only the first line takes the snapshot; later lines are only collected.
                if (lines.empty()) journal = folder.Journal();
                lines.push_back(text);
            }
        } watch(p, journalAtStart);
        // For this block, the program's log lines go to the watch; it is borrowed and not owned by
        // the seam.
        const auto sink = dt::LogSinkSeam.Override(dt::Borrowed<dt::LogSink>(watch));
        dttest::WallClockRun run;
        dt::PluginDLLs[0]->Run(run);
        CHECK(watch.lines == std::vector<std::string>{"プラグイン開始:TestValid10.dll",
                                                      "起動:\"" + p.host.Path + "\" \"" + p.folder +
                                                          "\\Plugin\\TestValid10.dll\"",
                                                      "プラグイン終了:TestValid10.dll"});
    }
    CHECK(journalAtStart.find("TestValid10 Run") == std::string::npos);  // logged before the call
    const std::string journal = p.Journal();
    // After Run has returned, the host's Run line is in the journal.
    CHECK(journal.find("TestValid10 Run") != std::string::npos);

    // Unticks the plug-in's row before the window is unloaded.
    f.Tick(0, false);
    main.Unload();  // saves the tick, as closing the window does
    // The main window is released first, then the plug-ins, and then the task lists.
    f.main.reset();  // the tasks go with the program's release
    dt::ReleasePlugins();
    dt::ReleaseTaskLists();
    // The untick is saved as "False" in the plug-in's own section, and its row index stays 0.
    CHECK(f.store->Read("Dusktender", "TestValid10.dll", "RunEnabled", "") == "False");
    CHECK(f.store->Read("Dusktender", "TestValid10.dll", "ListIndex", "") == "0");
}

TEST_CASE("plug-in bridge: missing, or only planted in the current folder, gives no plug-in task and one line") {
    MainFixture f;
    PluginFolder p({"TestValid10.dll"});
    SUBCASE("the bridge named by a path where there is none") {
        // A bridge pointed at a path in the program folder where no DTPLUG.dll exists.
        const auto missing = dt::PluginBridgeSeam.Override(dt::MakeLibraryBridge(p.folder + "\\DTPLUG.dll"));
        dt::ScanPlugins(p.folder);
    }
    SUBCASE("the program's own bridge is looked for in the program folder only") {
        // A bridge in the current folder (and so on the search path) must not load.
        REQUIRE(CopyFileA(DT_DIST_DTPLUG, (p.folder + "\\DTPLUG.dll").c_str(), FALSE));
        wchar_t before[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, before);
        SetCurrentDirectoryW(dt::Widen(p.folder).c_str());
        {
            // The null override selects the default bridge, which is looked for beside the running
            // program and not in the current folder.
            const auto programs = dt::PluginBridgeSeam.Override(nullptr);  // the default: beside this program
            dt::ScanPlugins(p.folder);
        }
        SetCurrentDirectoryW(before);
        // Checked by full path: the planted copy in the current folder was never loaded.
        CHECK(GetModuleHandleA((p.folder + "\\DTPLUG.dll").c_str()) == nullptr);
    }
    // An upper of -1 means no plug-in was kept and the task list is empty.
    CHECK(dt::PluginDLLUpper == -1);
    CHECK(dt::TaskListUpper() == -1);
    CHECK_FALSE(Loaded("TestValid10.dll"));
    // Exactly one line, matched only by its prefix, since the reason in it varies.
    REQUIRE(f.log.Lines.size() == 1);
    CHECK(f.log.Lines[0].rfind("プラグインを使えません(", 0) == 0);
}

TEST_CASE("plug-in loads: no system boxes while the bridge or a plug-in loads, the error mode back after; a "
          "plug-in whose dependency is missing is refused with a line") {
    MainFixture f;
    PluginFolder p({"TestLoadMode.dll", "TestMissingImport.dll"});
    // A mode of its own around the test, so that the flags of the load stand out.
    struct ErrorMode {
        // A known mode is set for the test and restored by the destructor when the test case ends.
        UINT saved = SetErrorMode(SEM_NOGPFAULTERRORBOX);
        ~ErrorMode() { SetErrorMode(saved); }
    } mode;
    // The mode that the test plug-in journals from inside its load.
    const std::string duringLoad = "TestLoadMode attach error-mode=0x8003\r\n";  // the test's flag kept

    SUBCASE("the bridge library itself (a library that journals its mode stands in for it)") {
        const std::string standIn = p.folder + "\\DTPLUG.dll";
        REQUIRE(CopyFileA((std::string(DT_TEST_PLUGINS_DIR) + "/TestLoadMode.dll").c_str(), standIn.c_str(), FALSE));
        const auto bridge = dt::MakeLibraryBridge(standIn);
        REQUIRE(bridge->Available());
        CHECK(p.Journal() == duringLoad);
    }
    SUBCASE("each plug-in, through this build's bridge") {
        dt::ScanPlugins(p.folder);
        CHECK(p.Kept() == std::set<std::string>{"TestLoadMode.dll"});
        // The mode is the first thing journalled, from the load itself, before any later call.
        CHECK(p.Journal().rfind(duringLoad, 0) == 0);
        CHECK_FALSE(Loaded("TestMissingImport.dll"));
        // A missing dependency makes the load fail; the file is refused with the not-a-plug-in
        // line, once.
        CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), "プラグインではありません:TestMissingImport.dll") == 1);
    }
    // What the programs the run starts inherit.
    CHECK(CurrentErrorMode() == SEM_NOGPFAULTERRORBOX);
}

TEST_CASE("plug-in scan: only ordinary files are plug-ins; hidden and system files are passed over") {
    MainFixture f;
    PluginFolder p({"TestValid10.dll"});
    struct Copy {
        const char* name;
        DWORD attributes;
    };
    // A hidden copy and a system copy should be passed over; read-only with archive is still an
    // ordinary file.
    const Copy copies[] = {{"Hidden.dll", FILE_ATTRIBUTE_HIDDEN},
                           {"System.dll", FILE_ATTRIBUTE_SYSTEM},
                           {"ReadOnly.dll", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE}};
    for (const Copy& copy : copies) {
        const std::string path = p.folder + "\\Plugin\\" + copy.name;
        REQUIRE(CopyFileA((p.folder + "\\Plugin\\TestValid10.dll").c_str(), path.c_str(), FALSE));
        REQUIRE(SetFileAttributesA(path.c_str(), copy.attributes));
        // Checks that the file system kept the attributes, since without them the test would prove
        // nothing.
        REQUIRE((GetFileAttributesA(path.c_str()) & copy.attributes) == copy.attributes);  // kept by the file system
    }
    // A folder whose name ends in .dll must be passed over as well.
    CreateDirectoryA((p.folder + "\\Plugin\\Folder.dll").c_str(), nullptr);
    dt::ScanPlugins(p.folder);
    // ReadOnly.dll is kept: read-only and archive don't make a file any less ordinary.
    CHECK(p.Kept() == std::set<std::string>{"TestValid10.dll", "ReadOnly.dll"});
    CHECK(f.log.Lines.empty());  // passed over without a word, as any other file that is no DLL
}

TEST_CASE("About box: every plug-in listed in task-list order, usable or not") {
    MainFixture f;
    PluginFolder p({"TestValid10.dll", "TestUnsupported.dll"});
    dt::ScanPlugins(p.folder);
    dt::frmMain& main = f.Load();
    // Two openings, each building its own list, so a second opening shows no leftover or doubled
    // rows.
    for (int opening = 0; opening < 2; ++opening) {  // built afresh each time
        dt::frmAbout about;
        REQUIRE(about.Load(main.Handle()));
        std::vector<std::vector<std::string>> expected;
        for (const auto& plugin : dt::PluginDLLs) {
            const bool usable = plugin->FileName() == "TestValid10.dll";
            const std::string name = usable ? "TestValid10" : "TestUnsupported";
            expected.push_back({name + " software", plugin->FileName(), usable ? "可能" : "不能",
                                "(C) " + name});
        }
        CHECK(about.PluginRows() == expected);
    }
}

namespace {

// The bridge of this build, with what the marker held at each call into the
// plug-in (the value a crash in that call would leave behind).
struct MarkerWatch : dt::PluginBridge {
    // The bridge that does the work; each override notes the marker and then forwards the call to
    // it.
    std::shared_ptr<dt::PluginBridge> inner;
    std::shared_ptr<dt::MemorySettingsStore> store;
    // Pairs of call name and the marker value that the store held as the call was made.
    std::vector<std::pair<std::string, std::string>> calls;  // call, marker during it

    MarkerWatch(std::shared_ptr<dt::PluginBridge> bridge, std::shared_ptr<dt::MemorySettingsStore> settings)
        : inner(std::move(bridge)), store(std::move(settings)) {}
    // Reads the PluginCall/Calling value from the memory store before forwarding, so it records
    // what a crash inside that call would leave.
    void Note(const char* call) { calls.emplace_back(call, store->Read("Dusktender", "PluginCall", "Calling", "")); }
    bool Available() override { return inner->Available(); }
    dt::PluginHandle LoadPlugin(const std::string& path) override {
        Note("LoadPlugin");
        return inner->LoadPlugin(path);
    }
    intptr_t FreePlugin(dt::PluginHandle plugin) override {
        Note("FreePlugin");
        return inner->FreePlugin(plugin);
    }
    intptr_t M_GetPluginVersion(dt::PluginHandle plugin, int32_t* major, int32_t* minor) override {
        Note("GetPluginVersion");
        return inner->M_GetPluginVersion(plugin, major, minor);
    }
    intptr_t M_GetSupportedSoftName(dt::PluginHandle plugin, int32_t index, int32_t size, char* buffer) override {
        Note("GetSupportedSoftName");
        return inner->M_GetSupportedSoftName(plugin, index, size, buffer);
    }
    intptr_t M_GetCopyright(dt::PluginHandle plugin, int32_t size, char* buffer) override {
        Note("GetCopyright");
        return inner->M_GetCopyright(plugin, size, buffer);
    }
    intptr_t M_Supported(dt::PluginHandle plugin) override {
        Note("Supported");
        return inner->M_Supported(plugin);
    }
    intptr_t M_ShowSetting(dt::PluginHandle plugin, intptr_t owner, int32_t number) override {
        Note("ShowSetting");
        return inner->M_ShowSetting(plugin, owner, number);
    }
    // Run is forwarded without a note, so it never appears in the recorded calls.
    intptr_t M_Run(dt::PluginHandle plugin, int32_t number) override { return inner->M_Run(plugin, number); }
};

// The file's size and last write as the marker writes them, read here on their own.
std::string StampText(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    REQUIRE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
    // The high and low 32-bit halves are joined into one 64-bit value; the write time is joined
    // the same way.
    const ULONGLONG size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    const ULONGLONG time = (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                           data.ftLastWriteTime.dwLowDateTime;
    return std::to_string(size) + "|" + std::to_string(time);
}

}  // namespace

TEST_CASE("plug-in calls inside the program: each one marked with the plug-in's file while it lasts") {
    MainFixture f;
    PluginFolder p({"TestValid10.dll", "TestVersion20.dll"});
    // The watch wraps this build's bridge and reads the same memory store that the program writes
    // its marker to.
    auto watch = std::make_shared<MarkerWatch>(dt::MakeLibraryBridge(DT_DIST_DTPLUG), f.store);
    const auto bridge = dt::PluginBridgeSeam.Override(watch);
    dt::ScanPlugins(p.folder);
    dt::frmMain& main = f.Load();
    {
        dt::frmAbout about;
        REQUIRE(about.Load(main.Handle()));
    }
    dt::PluginDLLs[0]->ShowSetting();
    // The window, the plug-ins and the task lists are all released, so every FreePlugin call
    // happens and is noted.
    f.main.reset();
    dt::ReleasePlugins();
    dt::ReleaseTaskLists();

    // The expected marker: the file name followed by the stamp of the file's size and write time.
    const std::string valid = "TestValid10.dll|" + StampText(p.folder + "\\Plugin\\TestValid10.dll");
    const std::string refused = "TestVersion20.dll|" + StampText(p.folder + "\\Plugin\\TestVersion20.dll");
    std::set<std::string> marked;
    for (const auto& [call, marker] : watch->calls) {
        CAPTURE(call);
        // Every noted call saw a marker naming one of the two files; none ran with the marker
        // empty.
        CHECK((marker == valid || marker == refused));
        // Calls made for the refused file are tagged, so the set shows which file each call
        // belonged to.
        marked.insert(call + (marker == refused ? " (2.0)" : ""));
    }
    // The refused 2.0 plug-in is only loaded, asked for its version and freed; every other call
    // belongs to the valid one.
    CHECK(marked == std::set<std::string>{"LoadPlugin", "GetPluginVersion", "GetSupportedSoftName", "Supported",
                                          "GetCopyright", "ShowSetting", "FreePlugin", "LoadPlugin (2.0)",
                                          "GetPluginVersion (2.0)", "FreePlugin (2.0)"});
    CHECK(f.store->Read("Dusktender", "PluginCall", "Calling", "<absent>").empty());  // cleared after the last
}

TEST_CASE("a start after one that ended inside a plug-in: that plug-in left out with a line until its file "
          "changes; the others kept; the About box lists it as not usable") {
    MainFixture f;
    PluginFolder p({"TestValid10.dll", "TestUnsupported.dll"});
    const std::string file = p.folder + "\\Plugin\\TestValid10.dll";
    // The marker as the name query left it, had the plug-in crashed there.
    std::string left;
    {
        // A first scan, through the watch, captures a real marker value as the name query would
        // leave it.
        auto watch = std::make_shared<MarkerWatch>(dt::MakeLibraryBridge(DT_DIST_DTPLUG), f.store);
        const auto bridge = dt::PluginBridgeSeam.Override(watch);
        dt::ScanPlugins(p.folder);
        // Asking each kept plug-in for its task name goes through GetSupportedSoftName, whose
        // marker is taken below.
        for (const auto& plugin : dt::PluginDLLs) plugin->TaskName();
        dt::ReleasePlugins();
        dt::ReleaseTaskLists();
        for (const auto& [call, marker] : watch->calls)
            if (call == "GetSupportedSoftName" && marker.rfind("TestValid10.dll|", 0) == 0) left = marker;
    }
    REQUIRE(!left.empty());
    const std::string leftOutLine = "プラグイン TestValid10.dll は前回異常終了したため読み込みません";
    // Writing that marker back makes the next scan act as if the last start ended inside that
    // call.
    f.store->Write("Dusktender", "PluginCall", "Calling", left);

    for (int start = 0; start < 2; ++start) {  // the start after the crash, and the one after it
        CAPTURE(start);
        f.log.Lines.clear();
        // The journal is emptied, so any line from TestValid10 would show that it was loaded.
        WriteFileBytes(p.journal, "");
        // Released before every scan, so each pass starts from empty lists.
        dt::ReleasePlugins();
        dt::ReleaseTaskLists();
        dt::ScanPlugins(p.folder);
        CHECK(p.Kept() == std::set<std::string>{"TestUnsupported.dll"});
        // The left-out plug-in is recorded in LeftOutPlugins, apart from the kept ones.
        CHECK(dt::LeftOutPlugins == std::vector<std::string>{"TestValid10.dll"});
        CHECK(f.log.Lines == std::vector<std::string>{leftOutLine});
        CHECK(p.Journal().find("TestValid10") == std::string::npos);  // not even loaded
        // The marker is cleared by the scan, yet the second pass still leaves the plug-in out, so
        // the left-out state is kept apart from the marker.
        CHECK(f.store->Read("Dusktender", "PluginCall", "Calling", "").empty());
    }
    {
        dt::frmMain& main = f.Load();
        dt::frmAbout about;
        REQUIRE(about.Load(main.Handle()));
        CHECK(about.PluginRows() ==
              std::vector<std::vector<std::string>>{
                  {"TestUnsupported software", "TestUnsupported.dll", "不能", "(C) TestUnsupported"},
                  {"", "TestValid10.dll", "不能", ""}});
    }
    f.main.reset();
    dt::ReleasePlugins();
    dt::ReleaseTaskLists();

    // A new version of the file (here: only a later write time) is a new chance.
    {
        // Opened only to write attributes, with no sharing, so that just its write time can be
        // changed.
        const dt::UniqueFile handle(CreateFileA(file.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        REQUIRE(handle);
        FILETIME written{};
        REQUIRE(GetFileTime(handle.get(), nullptr, nullptr, &written));
        ULARGE_INTEGER later{{written.dwLowDateTime, written.dwHighDateTime}};
        // FILETIME counts 100 ns units: 10,000,000 per second times 60 moves the write time one
        // minute later.
        later.QuadPart += 10'000'000ull * 60;
        written = {later.LowPart, later.HighPart};
        REQUIRE(SetFileTime(handle.get(), nullptr, nullptr, &written));
    }
    f.log.Lines.clear();
    dt::ScanPlugins(p.folder);
    // With the stamp changed, the file no longer matches the left-out record, so both plug-ins are
    // kept.
    CHECK(p.Kept() == std::set<std::string>{"TestValid10.dll", "TestUnsupported.dll"});
    CHECK(dt::LeftOutPlugins.empty());
    CHECK(f.log.Lines.empty());
    // The PluginLeftOut entry for the file reads back empty once the new version has been kept.
    CHECK(f.store->Read("Dusktender", "PluginLeftOut", "TestValid10.dll", "<absent>").empty());  // forgotten
}
