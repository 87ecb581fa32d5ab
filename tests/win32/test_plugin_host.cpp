// A plug-in's Run in the plug-in host DTHOST.exe, a process of its own: where
// it runs, what a fault or a missing host makes of the task, and キャンセル
// ending a Run that would not return.
#include <doctest/doctest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "ModalScript.h"
#include "PluginHostInstall.h"
#include "core/TaskOutcome.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"
#include "usertasks/basDLL.h"

using namespace dttest;

namespace {

// A program folder as the release folder holds it: the host and its bridge,
// the test plug-ins in Plugin, each call journalled.
struct HostedFolder {
    // Each fixture gets a fresh temporary program folder, and its journal file lives in that
    // folder.
    std::string folder = MakeTempFolder();
    std::string journal = folder + "\\journal.txt";
    // For the fixture's lifetime, plug-in calls go through this build's DTPLUG library instead of
    // the default lookup.
    dt::Seam<dt::PluginBridge>::ScopedOverride bridge{dt::PluginBridgeSeam, dt::MakeLibraryBridge(DT_DIST_DTPLUG)};
    // The host is installed into the program folder itself; the third subcase deletes it again to
    // make its start fail.
    InstalledPluginHost host{folder};

    explicit HostedFolder(std::initializer_list<const char*> plugins) {
        CreateDirectoryW(dt::Widen(folder + "\\Plugin").c_str(), nullptr);
        // Each named test plug-in is copied into Plugin, overwriting any copy already there; a
        // failed copy stops the test.
        for (const char* plugin : plugins)
            REQUIRE(CopyFileA((std::string(DT_TEST_PLUGINS_DIR) + "/" + plugin).c_str(),
                              (folder + "\\Plugin\\" + plugin).c_str(), FALSE));
        // The test plug-ins write their journal lines to the file named here; the Run lines
        // checked below come from the host process as well.
        SetEnvironmentVariableA("DT_PLUGIN_JOURNAL", journal.c_str());
    }
    // Cleared so that plug-ins loaded by later tests don't write into this folder's journal.
    ~HostedFolder() { SetEnvironmentVariableA("DT_PLUGIN_JOURNAL", nullptr); }
    std::string Journal() const { return ReadFileBytes(journal); }
    // The appended CRLF makes this a whole-line match, so "TestRunPlace Run" can't match a longer
    // line that starts with it.
    bool Journalled(const std::string& line) const { return Journal().find(line + "\r\n") != std::string::npos; }
    std::string HostCommand(const char* plugin) const {
        // The command line as the start line logs it: the quoted host path, then the quoted
        // plug-in path.
        return "\"" + host.Path + "\" \"" + folder + "\\Plugin\\" + plugin + "\"";
    }
};

// Finds a kept plug-in by file name; FAIL ends the test case if the scan dropped it, and the
// return after it never runs.
std::shared_ptr<dt::clsDLL> Kept(const char* file) {
    for (const auto& plugin : dt::PluginDLLs)
        if (plugin->FileName() == file) return plugin;
    FAIL("not kept: " << file);
    return nullptr;
}

// Processes of this prefix running the host.
int HostsRunning() {
    // Counts every process on the machine named DTHOST.exe, compared without regard to case,
    // whoever started it.
    const dt::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
        if (lstrcmpiW(entry.szExeFile, L"DTHOST.exe") == 0) ++count;
    return count;
}

}  // namespace

TEST_CASE("plug-in host: Run runs in DTHOST.exe, in the program folder; a fault there is the task's result and "
          "the program goes on; a host that cannot start is the task's start failure") {
    MainFixture f;
    HostedFolder p({"TestRunPlace.dll", "TestCrashingRun.dll"});
    dt::ScanPlugins(p.folder);
    // PluginDLLUpper is the last index, so 1 means both plug-ins were kept.
    REQUIRE(dt::PluginDLLUpper == 1);
    // The scan's own log lines are cleared, so each subcase compares only the lines that its Run
    // wrote.
    f.log.Lines.clear();
    dttest::WallClockRun run;

    SUBCASE("Run returns: the task simply ended") {
        const dt::TaskOutcome outcome = Kept("TestRunPlace.dll")->Run(run);
        // The journal line records the working folder and the process name, which shows that Run
        // ran inside the host with the program folder current.
        CHECK(p.Journalled("TestRunPlace Run folder=" + p.folder + " process=DTHOST.exe"));
        // The host ends without unloading it: none of its code runs after Run.
        CHECK_FALSE(p.Journalled("TestRunPlace detach unload"));
        CHECK_FALSE(p.Journalled("TestRunPlace detach exit"));
        CHECK(f.log.Lines == std::vector<std::string>{"プラグイン開始:TestRunPlace.dll",
                                                      "起動:" + p.HostCommand("TestRunPlace.dll"),
                                                      "プラグイン終了:TestRunPlace.dll"});
        // Ended: the host returned normally after Run.
        CHECK(outcome.What == dt::TaskOutcome::Ended);
    }
    SUBCASE("Run writes through a null pointer: the host ends with the fault's code, no box waits") {
        const dt::TaskOutcome outcome = Kept("TestCrashingRun.dll")->Run(run);
        CHECK(p.Journalled("TestCrashingRun Run"));
        CHECK(f.log.Lines == std::vector<std::string>{"プラグイン開始:TestCrashingRun.dll",
                                                      "起動:" + p.HostCommand("TestCrashingRun.dll"),
                                                      "プラグインが異常終了しました(例外0xC0000005):TestCrashingRun.dll",
                                                      "プラグイン終了:TestCrashingRun.dll"});
        // The fault's exception code reaches both the log line and the outcome's text.
        CHECK(outcome.What == dt::TaskOutcome::Exception);
        CHECK(dt::TaskOutcomeText(outcome) == "異常終了(例外0xC0000005)");
    }
    SUBCASE("no host beside the program: no Run at all, and no second way in this process") {
        // With the host file gone, its start fails and the failure is logged with its system
        // error.
        REQUIRE(DeleteFileA(p.host.Path.c_str()));
        const dt::TaskOutcome outcome = Kept("TestRunPlace.dll")->Run(run);
        CHECK_FALSE(p.Journalled("TestRunPlace Run"));
        // No " Run" line of any plug-in, so no fallback ran the plug-in inside this process
        // instead.
        CHECK(p.Journal().find(" Run") == std::string::npos);
        CHECK(f.log.Lines == std::vector<std::string>{"プラグイン開始:TestRunPlace.dll",
                                                      "起動:" + p.HostCommand("TestRunPlace.dll"),
                                                      "起動できませんでした(エラー2):" + p.HostCommand("TestRunPlace.dll"),
                                                      "プラグイン終了:TestRunPlace.dll"});
        CHECK(dt::TaskOutcomeText(outcome) == "起動できませんでした(エラー2)");
    }
    // Checked after every subcase: no host is left running, not even the one that faulted.
    CHECK(HostsRunning() == 0);
}

TEST_CASE("plug-in host: キャンセル during a Run that never returns ends the host; nothing after it starts") {
    MainFixture f;
    HostedFolder p({"TestEndlessRun.dll"});
    // The tick and the row index go in a section named after the plug-in's file, so it becomes the
    // ticked first row, ahead of the fake task.
    f.store->Write("Dusktender", "TestEndlessRun.dll", "RunEnabled", "True");
    f.store->Write("Dusktender", "TestEndlessRun.dll", "ListIndex", "0");
    // Should the test fail to press キャンセル, the limit still ends the host.
    f.store->Write("Dusktender", "Settings", "TaskTimeLimit", "1");
    dt::ScanPlugins(p.folder);
    // A later ticked task; its Runs count stays 0 because the cancel stops the run before it is
    // reached.
    FakeTask& after = f.Add("後の作業", true, 1, true);
    f.Load();
    // The window answers while Run runs: キャンセル is pressed once the host is in Run.
    ModalScript script({[&] {
        if (!p.Journalled("TestEndlessRun Run")) return false;
        f.Click(dt::frmMain::IdCmdCancel);
        return true;
    }});
    f.Click(dt::frmMain::IdCmdRun);
    // Done shows that the cancel was really pressed, and not that the limit ran out first.
    CHECK(script.Done());
    CHECK(after.Runs == 0);
    const std::string command = p.HostCommand("TestEndlessRun.dll");
    auto logged = [&](const std::string& line) {
        return std::find(f.log.Lines.begin(), f.log.Lines.end(), line) != f.log.Lines.end();
    };
    CHECK(logged("起動:" + command));
    CHECK(logged("キャンセルのため終了しました:" + command));
    CHECK_FALSE(logged("時間制限(1分)を超えたため終了します:" + command));
    CHECK(logged("プラグイン終了:TestEndlessRun.dll"));
    // Exactly one result line for the plug-in; only its prefix is matched because the elapsed time
    // in it varies.
    CHECK(std::count_if(f.log.Lines.begin(), f.log.Lines.end(), [](const std::string& line) {
              return line.rfind("結果:TestEndlessRun:中止(", 0) == 0;
          }) == 1);
    // The later task still gets a cancelled result line, with zero time, even though it never ran.
    CHECK(logged("結果:後の作業:中止(0分0秒)"));
    // The cancel ended the host process, so no DTHOST.exe remains.
    CHECK(HostsRunning() == 0);
}
