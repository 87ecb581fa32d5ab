// Administrator's rights: the question before a run that lacks them, the
// result line of a tool refused for want of them, and what an elevated start
// leaves out because another user could have changed it. Wine gives every
// process an elevated token and keeps no access lists of its own, so the
// rights and the access lists come through their seams.
#include <doctest/doctest.h>

#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "ModalScript.h"
#include "about/frmAbout.h"
#include "app/RightsRules.h"
#include "app/RunEvents.h"
#include "app/TaskListBuild.h"
#include "app/frmRights.h"
#include "core/StartupValues.h"
#include "platform/AdminRights.h"
#include "platform/ObjectRights.h"
#include "platform/TextConv.h"
#include "tasks/StartedProcess.h"
#include "tasks/ToolRun.h"
#include "usertasks/PlantedFiles.h"
#include "usertasks/PluginBridge.h"
#include "usertasks/basCustom.h"
#include "usertasks/basDLL.h"

using namespace dttest;
using dt::frmMain;

namespace {

struct FakeRights : dt::AdminRights {
    bool held = false;
    uint32_t startError = 0;
    std::vector<std::string> starts;  // the options of each elevated start
    bool Held() override { return held; }
    uint32_t StartElevated(const std::string& parameters) override {
        starts.push_back(parameters);
        return startError;
    }
};

struct RightsFixture : MainFixture {
    std::shared_ptr<FakeRights> rights = std::make_shared<FakeRights>();
    dt::Seam<dt::AdminRights>::ScopedOverride rightsSeam{dt::AdminRightsSeam, rights};
    int recordsBegun = 0;
    RightsFixture() {
        beginRunRecord = [this]() -> std::optional<std::string> {
            ++recordsBegun;
            return std::nullopt;
        };
    }
    bool Logged(const std::string& line) {
        return std::find(log.Lines.begin(), log.Lines.end(), line) != log.Lines.end();
    }
};

const char* const kQuestionCaption = "Dusktender";
HWND ShownQuestion() { return FindShown(L"DusktenderForm", kQuestionCaption); }

// Answers the question if it comes; notes that it came.
ModalScript::Step AnswerIfAsked(bool& asked, int button) {
    return [&asked, button] {
        if (HWND question = ShownQuestion()) {
            asked = true;
            PostClick(question, button);
        }
        return true;
    };
}

}  // namespace

TEST_CASE("a run without an administrator's rights that CHKDSK needs: asked once before the run") {
    RightsFixture f;
    FakeTask& chkdsk = f.Add("チェックディスク", true, 0, true, dt::KindChkdsk);
    FakeTask& plugin = f.Add("P", true, 1, true);
    FakeTask& defrag = f.Add("デフラグ(XP)", true, 2, true, dt::KindDefragXP);
    f.Add("ScanDisk", true, 3, false, dt::KindChkdsk);  // not ticked: not named
    f.Load();
    const std::string withoutRights = "管理者の権限がないまま実行します:チェックディスク、デフラグ(XP)";

    SUBCASE("the question names the tasks; このまま実行 runs them all, the record saying what was lacking") {
        std::string message;
        ModalScript script({ActIn(L"DusktenderForm", kQuestionCaption, [&](HWND question) {
            message = dt::GetWindowTextUtf8(GetDlgItem(question, dt::frmRights::IdLblMessage));
            CHECK(dt::GetWindowTextUtf8(GetDlgItem(question, IDOK)) == "管理者として再起動");
            CHECK(dt::GetWindowTextUtf8(GetDlgItem(question, dt::frmRights::IdCmdRunAsItIs)) == "このまま実行");
            CHECK(dt::GetWindowTextUtf8(GetDlgItem(question, IDCANCEL)) == "キャンセル");
            PostClick(question, dt::frmRights::IdCmdRunAsItIs);
        })});
        f.Click(frmMain::IdCmdRun);
        CHECK(script.Done());
        CHECK(message.find("チェックディスク、デフラグ(XP)") != std::string::npos);
        CHECK(chkdsk.Runs + plugin.Runs + defrag.Runs == 3);
        CHECK(f.recordsBegun == 1);
        // In the record, before the run's first line.
        const auto line = std::find(f.log.Lines.begin(), f.log.Lines.end(), withoutRights);
        REQUIRE(line != f.log.Lines.end());
        CHECK(std::find(line, f.log.Lines.end(), "実行") != f.log.Lines.end());
        CHECK(f.rights->starts.empty());
    }
    SUBCASE("キャンセル: no run, no record") {
        ModalScript script({ClickIn(L"DusktenderForm", kQuestionCaption, IDCANCEL)});
        f.Click(frmMain::IdCmdRun);
        CHECK(script.Done());
        CHECK(chkdsk.Runs + plugin.Runs + defrag.Runs == 0);
        CHECK(f.recordsBegun == 0);
        CHECK_FALSE(f.Logged("実行"));
        CHECK(f.Visible(frmMain::IdCmdRun));
        CHECK(f.unloads == 0);
    }
    SUBCASE("管理者として再起動: the plan stored, the program started elevated with the run, this one ended") {
        f.store->Write("Dusktender", "Settings", "RunShutdown", "False");
        ModalScript script({ClickIn(L"DusktenderForm", kQuestionCaption, IDOK)});
        f.Click(frmMain::IdCmdRun);
        CHECK(script.Done());
        CHECK(f.rights->starts == std::vector<std::string>{dt::ElevatedRestartOptions(dt::SageNo)});
        CHECK(f.rights->starts[0].find("/AUTORUN") != std::string::npos);
        CHECK(f.store->Read("Dusktender", "Settings", "RunShutdown", "") == "True");  // the ticks the successor reads
        CHECK(f.Logged("管理者として再起動します"));
        CHECK(f.unloads == 1);
        CHECK(chkdsk.Runs + plugin.Runs + defrag.Runs == 0);
        CHECK(f.recordsBegun == 0);  // the elevated start's record is the night's
    }
    SUBCASE("the elevation refused: said in the log, no run, the window as it was") {
        f.rights->startError = ERROR_CANCELLED;
        ModalScript script({ClickIn(L"DusktenderForm", kQuestionCaption, IDOK)});
        f.Click(frmMain::IdCmdRun);
        CHECK(script.Done());
        CHECK(f.Logged("管理者として再起動できませんでした(エラー1223)"));
        CHECK(f.unloads == 0);
        CHECK(chkdsk.Runs + plugin.Runs + defrag.Runs == 0);
        CHECK(f.Visible(frmMain::IdCmdRun));
    }
    SUBCASE("elevated: no question, no line") {
        f.rights->held = true;
        bool asked = false;
        ModalScript script({AnswerIfAsked(asked, IDCANCEL)});
        f.Click(frmMain::IdCmdRun);
        CHECK_FALSE(asked);
        CHECK(chkdsk.Runs + plugin.Runs + defrag.Runs == 3);
        CHECK_FALSE(f.Logged(withoutRights));
    }
}

TEST_CASE("a night without an administrator's rights (/AUTORUN): no box, the line in the log, the run goes on") {
    RightsFixture f;
    FakeTask& chkdsk = f.Add("チェックディスク", true, 0, true, dt::KindChkdsk);
    bool asked = false;
    ModalScript script({AnswerIfAsked(asked, IDCANCEL)});
    f.Load(true);
    CHECK_FALSE(asked);
    CHECK(chkdsk.Runs == 1);
    CHECK(f.Logged("管理者の権限がないまま実行します:チェックディスク"));
    CHECK(f.rights->starts.empty());
}

TEST_CASE("a tool whose start needs an administrator (error 740): its result line says so in words") {
    LogCapture log;
    struct ElevationRequired : dt::ProcessStartCalls {
        bool Create(wchar_t*, DWORD, const wchar_t*, STARTUPINFOW&, PROCESS_INFORMATION&) override {
            SetLastError(dt::ElevationRequiredError);
            return false;
        }
    };
    const auto seam = dt::ProcessStartCallsSeam.Override(std::make_shared<ElevationRequired>());
    WallClockRun run;
    const dt::TaskOutcome outcome = dt::RunTool(run, "DISM.EXE /Online /Cleanup-Image /RestoreHealth");
    CHECK(outcome.What == dt::TaskOutcome::StartFailed);
    CHECK(outcome.Code == 740);
    CHECK(dt::RunEventLine(dt::RunEvent::Ended("DISM", outcome, 0)) ==
          "結果:DISM:起動できませんでした(管理者の権限が必要です、エラー740)(0分0秒)");
    CHECK(log.Lines.back() == "起動できませんでした(エラー740):DISM.EXE /Online /Cleanup-Image /RestoreHealth");
}

namespace {

// Access lists by path; any other path as its owner alone may change it.
struct FakeRightsReader : dt::ObjectRightsReader {
    std::map<std::string, std::optional<dt::ObjectRights>> lists;
    std::vector<std::string> reads;
    std::optional<dt::ObjectRights> Read(const std::string& path) override {
        reads.push_back(path);
        const auto listed = lists.find(path);
        if (listed != lists.end()) return listed->second;
        return dt::ObjectRights{kUser, true, false, {{dt::AccessEntry::Allow, 0, 0x1F01FF, kUser}}};
    }
    static constexpr const char* kUser = "S-1-5-21-1-2-3-1001";
};

dt::ObjectRights Granting(const char* sid, uint32_t mask, uint32_t flags = 0) {
    return {FakeRightsReader::kUser, true, false,
            {{dt::AccessEntry::Allow, 0, 0x1F01FF, FakeRightsReader::kUser}, {dt::AccessEntry::Allow, flags, mask, sid}}};
}

// A program folder with TestValid10.dll in its Plugin folder.
struct PlantedFolder {
    std::string folder = MakeTempFolder();
    std::string plugins = folder + "\\Plugin";
    std::string dll = plugins + "\\TestValid10.dll";
    std::string ini = folder + "\\CustomTask.ini";
    dt::Seam<dt::PluginBridge>::ScopedOverride bridge{dt::PluginBridgeSeam, dt::MakeLibraryBridge(DT_DIST_DTPLUG)};
    std::shared_ptr<FakeRights> rights = std::make_shared<FakeRights>();
    dt::Seam<dt::AdminRights>::ScopedOverride rightsSeam{dt::AdminRightsSeam, rights};
    std::shared_ptr<FakeRightsReader> reader = std::make_shared<FakeRightsReader>();
    dt::Seam<dt::ObjectRightsReader>::ScopedOverride readerSeam{dt::ObjectRightsSeam, reader};
    LogCapture log;
    PlantedFolder() {
        ResetProgramGlobals();
        CreateDirectoryW(dt::Widen(plugins).c_str(), nullptr);
        REQUIRE(CopyFileA((std::string(DT_TEST_PLUGINS_DIR) + "/TestValid10.dll").c_str(), dll.c_str(), FALSE));
        rights->held = true;
    }
    ~PlantedFolder() {
        dt::ReleaseAllTasks();
        ResetProgramGlobals();
    }
    int Lines(const std::string& line) const {
        return static_cast<int>(std::count(log.Lines.begin(), log.Lines.end(), line));
    }
};

constexpr uint32_t kModify = 0x1301BF, kWrite = 0x100116;

}  // namespace

TEST_CASE("an elevated start loads no plug-in another user could have changed; one line per file") {
    struct Case {
        const char* name;
        bool held;
        std::vector<std::pair<std::string, std::optional<dt::ObjectRights>>> lists;  // by the folder's part
        bool kept;
    };
    const Case cases[] = {
        {"owner only everywhere", true, {}, true},
        {"the DLL: Users modify", true, {{"dll", Granting("S-1-5-32-545", kModify)}}, false},
        {"Plugin: Authenticated Users write", true, {{"plugins", Granting("S-1-5-11", kWrite, 0x03)}}, false},
        {"the program folder: an inherited entry for Users", true,
         {{"folder", Granting("S-1-5-32-545", kModify, 0x10 | 0x03)}}, false},
        {"the DLL's rights cannot be read", true, {{"dll", std::nullopt}}, false},
        {"not elevated: nothing changes", false, {{"dll", Granting("S-1-5-32-545", kModify)}}, true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        PlantedFolder p;
        p.rights->held = c.held;
        for (const auto& [which, rights] : c.lists)
            p.reader->lists[which == "dll" ? p.dll : which == "plugins" ? p.plugins : p.folder] = rights;
        dt::ScanPlugins(p.folder);
        const std::string line = "他のユーザーが書き換えられる場所にあるため、読み込みません:" + p.dll;
        CHECK(dt::PluginDLLs.size() == (c.kept ? 1u : 0u));
        CHECK(p.Lines(line) == (c.kept ? 0 : 1));
        CHECK(dt::PlantedPlugins == (c.kept ? std::vector<std::string>{} : std::vector<std::string>{"TestValid10.dll"}));
        if (!c.held) CHECK(p.reader->reads.empty());  // not even looked at
        // A rescan in the same start: still left out, not said again.
        dt::ReleaseAllTasks();
        dt::ScanPlugins(p.folder);
        CHECK(dt::PluginDLLs.size() == (c.kept ? 1u : 0u));
        CHECK(p.Lines(line) == (c.kept ? 0 : 1));
    }
}

TEST_CASE("an elevated start runs no custom task from a CustomTask.ini another user could have changed") {
    PlantedFolder p;
    const std::string original = "[1]\r\nUsual=True\r\nRunEnabled=True\r\nListIndex=0\r\nTaskName=x\r\nCommandLine=cmd\r\n";
    WriteFileBytes(p.ini, original);
    SUBCASE("Users may modify it: no slot at all, the file untouched, one line") {
        p.reader->lists[p.ini] = Granting("S-1-5-32-545", kModify);
        dt::LoadCustomTasks(p.folder);
        CHECK(dt::CustomTaskUpper() == -1);
        CHECK(dt::TaskListUpper() == -1);
        dt::ReleaseAllTasks();
        CHECK(ReadFileBytes(p.ini) == original);
        CHECK(p.Lines("他のユーザーが書き換えられる場所にあるため、読み込みません:" + p.ini) == 1);
    }
    SUBCASE("only its owner may: the nine slots as ever") {
        dt::LoadCustomTasks(p.folder);
        CHECK(dt::CustomTaskUpper() == 8);
        CHECK(p.log.Lines.empty());
    }
    SUBCASE("not there yet, in a folder only its owner may change: made and loaded") {
        DeleteFileW(dt::Widen(p.ini).c_str());
        p.reader->lists[p.ini] = dt::ObjectRights{"", true, true, {}};  // as the system's reader says of a missing file
        dt::LoadCustomTasks(p.folder);
        CHECK(dt::CustomTaskUpper() == 8);
    }
}

TEST_CASE("About box: a plug-in left out as another user's to change is listed as not usable, with why") {
    MainFixture f;
    dt::frmMain& main = f.Load();
    dt::PlantedPlugins = {"Planted.dll"};
    dt::frmAbout about;
    REQUIRE(about.Load(main.Handle()));
    const std::vector<std::vector<std::string>> rows = about.PluginRows();
    REQUIRE(rows.size() == 1);
    CHECK(rows[0] == std::vector<std::string>{"", "Planted.dll", "不能", dt::PlantedPluginAboutText});
    dt::PlantedPlugins.clear();
}

TEST_CASE("the system's reader: a file's owner and list; a missing file; a folder made for code keeps others out") {
    const std::string folder = MakeTempFolder();
    dt::ObjectRightsReader reader;
    WriteFileBytes(folder + "\\a.dll", "x");
    const auto file = reader.Read(folder + "\\a.dll");
    REQUIRE(file);
    CHECK_FALSE(file->Missing);
    CHECK(file->Owner.rfind("S-1-", 0) == 0);
    CHECK_FALSE(file->Entries.empty());
    const auto missing = reader.Read(folder + "\\none.dll");
    REQUIRE(missing);
    CHECK(missing->Missing);

    const std::string made = folder + "\\Plugin";
    REQUIRE(dt::CreateFolderForCode(made));
    CHECK_FALSE(dt::CreateFolderForCode(made));  // there already: left as it is
    const auto rights = reader.Read(made);
    REQUIRE(rights);
    CHECK_FALSE(dt::OthersMayWrite(*rights));
    for (const dt::AccessEntry& entry : rights->Entries) {
        CAPTURE(entry.Sid);
        if (!dt::IsTrustedWriter(entry.Sid, rights->Owner)) CHECK((entry.Mask & dt::ChangingRights) == 0u);
    }
}
