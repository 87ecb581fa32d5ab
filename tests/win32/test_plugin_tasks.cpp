// Plug-in tasks as the program sees them: the scan of a program folder's
// Plugin folder through this build's DTPLUG.dll, the tasks it keeps, their
// settings, and the About box's list.
#include <doctest/doctest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <set>

#include "MainWindowFixture.h"
#include "ModalScript.h"
#include "about/frmAbout.h"
#include "core/StartupValues.h"
#include "platform/TextConv.h"
#include "usertasks/basDLL.h"

using namespace dttest;

namespace {

// A program folder of its own with the test plug-ins in its Plugin folder,
// reached through this build's bridge.
struct PluginFolder {
    std::string folder = MakeTempFolder();
    std::string journal = folder + "\\journal.txt";
    dt::Seam<dt::PluginBridge>::ScopedOverride bridge{dt::PluginBridgeSeam, dt::MakeLibraryBridge(DT_DIST_DTPLUG)};

    explicit PluginFolder(std::initializer_list<const char*> plugins) {
        CreateDirectoryW(dt::Widen(folder + "\\Plugin").c_str(), nullptr);
        for (const char* plugin : plugins)
            REQUIRE(CopyFileA((std::string(DT_TEST_PLUGINS_DIR) + "/" + plugin).c_str(),
                              (folder + "\\Plugin\\" + plugin).c_str(), FALSE));
        SetEnvironmentVariableA("DT_PLUGIN_JOURNAL", journal.c_str());
    }
    ~PluginFolder() { SetEnvironmentVariableA("DT_PLUGIN_JOURNAL", nullptr); }
    std::set<std::string> Kept() const {
        std::set<std::string> names;
        for (const auto& plugin : dt::PluginDLLs) names.insert(plugin->FileName());
        return names;
    }
    std::string Journal() const { return ReadFileBytes(journal); }
};

bool Loaded(const char* file) { return GetModuleHandleA(file) != nullptr; }

}  // namespace

TEST_CASE("plug-in scan: only 1.0 plug-ins are kept, first in the task list; the rest are unloaded with a line each") {
    MainFixture f;
    PluginFolder p({"TestValid10.dll", "TestNoVersion.dll", "TestVersion11.dll", "TestVersion20.dll",
                    "TestHugeVersion.dll", "TestUnsupported.dll", "TestVersionOnly.dll", "TestFullName.dll",
                    "TestFailingStartup.dll", "TestNotADll.dll"});
    dt::ScanPlugins(p.folder);
    CHECK(p.Kept() == std::set<std::string>{"TestValid10.dll", "TestUnsupported.dll", "TestVersionOnly.dll",
                                            "TestFullName.dll"});
    REQUIRE(dt::PluginDLLUpper == 3);
    REQUIRE(dt::TaskListUpper() == 3);
    for (size_t i = 0; i < 4; ++i) CHECK(dt::TaskLists[i].Class() == dt::PluginDLLs[i]);  // in listing order
    for (const char* refused : {"TestNoVersion.dll", "TestVersion11.dll", "TestVersion20.dll", "TestHugeVersion.dll",
                                "TestFailingStartup.dll", "TestNotADll.dll"}) {
        CAPTURE(refused);
        CHECK_FALSE(Loaded(refused));
    }
    auto logged = [&f](const std::string& line) {
        return std::count(f.log.Lines.begin(), f.log.Lines.end(), line) == 1;
    };
    CHECK(logged("対応していないプラグインのバージョンです(1.1):TestVersion11.dll"));
    CHECK(logged("対応していないプラグインのバージョンです(2.0):TestVersion20.dll"));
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
    for (const char* kept : {"TestValid10.dll", "TestUnsupported.dll", "TestVersionOnly.dll", "TestFullName.dll"})
        CHECK_FALSE(Loaded(kept));
}

TEST_CASE("plug-in task: its tick and place in a section named after its file; run and settings reach it") {
    MainFixture f;
    PluginFolder p({"TestValid10.dll"});
    f.store->Write("Dusktender", "TestValid10.dll", "RunEnabled", "True");
    f.store->Write("Dusktender", "TestValid10.dll", "ListIndex", "0");
    dt::SageNo = 4;
    dt::ScanPlugins(p.folder);
    REQUIRE(dt::PluginDLLUpper == 0);
    dt::frmMain& main = f.Load();
    CHECK(f.Rows() == std::vector<std::string>{"TestValid10", "シャットダウン"});
    CHECK(main.TaskList().Checked(0));
    SetActiveWindow(main.Handle());
    dt::PluginDLLs[0]->ShowSetting();
    dt::PluginDLLs[0]->Run();
    const std::string journal = p.Journal();
    CHECK(journal.find("TestValid10 Run") != std::string::npos);
    CHECK(journal.find("TestValid10 ShowSetting owner=") != std::string::npos);

    main.TaskList().SetChecked(0, false);
    main.RowClick();
    main.TaskList().Select(0);
    f.main.reset();  // saves the tick; the tasks go with the program's release
    dt::ReleasePlugins();
    dt::ReleaseTaskLists();
    CHECK(f.store->Read("Dusktender", "TestValid10.dll", "RunEnabled", "") == "False");
    CHECK(f.store->Read("Dusktender", "TestValid10.dll", "ListIndex", "") == "0");
}

TEST_CASE("plug-in bridge: missing, or only planted in the current folder, gives no plug-in task and one line") {
    MainFixture f;
    PluginFolder p({"TestValid10.dll"});
    SUBCASE("the bridge named by a path where there is none") {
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
            const auto programs = dt::PluginBridgeSeam.Override(nullptr);  // the default: beside this program
            dt::ScanPlugins(p.folder);
        }
        SetCurrentDirectoryW(before);
        CHECK(GetModuleHandleA((p.folder + "\\DTPLUG.dll").c_str()) == nullptr);
    }
    CHECK(dt::PluginDLLUpper == -1);
    CHECK(dt::TaskListUpper() == -1);
    CHECK_FALSE(Loaded("TestValid10.dll"));
    REQUIRE(f.log.Lines.size() == 1);
    CHECK(f.log.Lines[0].rfind("プラグインを使えません(", 0) == 0);
}

TEST_CASE("About box: every plug-in listed in task-list order, usable or not") {
    MainFixture f;
    PluginFolder p({"TestValid10.dll", "TestUnsupported.dll"});
    dt::ScanPlugins(p.folder);
    dt::frmMain& main = f.Load();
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
