#include <doctest/doctest.h>

#include <map>
#include <memory>
#include <vector>

#include "ModalScript.h"
#include "WinTestSupport.h"
#include "core/SettingsStore.h"
#include "app/BuiltinTaskCreation.h"
#include "core/basApps.h"
#include "core/StartupValues.h"
#include "core/TaskOutcome.h"
#include "platform/TextConv.h"
#include "tasks/DriveSelection.h"
#include "tasks/ToolRun.h"
#include "tasks/basChkdsk.h"
#include "tasks/clsChkdsk.h"
#include "tasks/clsDefrag.h"
#include "tasks/clsDefragXP.h"
#include "tasks/clsNortonAntiVirus.h"
#include "tasks/clsScandisk.h"
#include "tasks/frmChkdsk.h"
#include "tasks/frmDefragXP.h"
#include "tasks/frmNortonAntiVirus.h"
#include "tasks/frmScandisk.h"

using namespace dttest;

namespace {

// A store that also keeps the order of the keys written, per section.
struct RecordingStore : dt::MemorySettingsStore {
    std::map<std::string, std::vector<std::string>> Written;
    void Write(const std::string& app, const std::string& section, const std::string& key,
               const std::string& value) override {
        Written[section].push_back(key);
        MemorySettingsStore::Write(app, section, key, value);
    }
};

// C: and D: fixed, E: a CD-ROM, R: a RAM disk; nothing else.
struct FakeDrives : dt::DriveTypes {
    unsigned TypeOf(char letter) override {
        switch (letter) {
        case 'C':
        case 'D':
            return DRIVE_FIXED;
        case 'E':
            return DRIVE_CDROM;
        case 'R':
            return DRIVE_RAMDISK;
        default:
            return DRIVE_NO_ROOT_DIR;
        }
    }
};

struct TaskFixture {
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
    dt::Seam<dt::SettingsStore>::ScopedOverride storeSeam{dt::SettingsStoreSeam, store};
    dt::Seam<dt::DriveTypes>::ScopedOverride drivesSeam{dt::DriveTypesSeam, std::make_shared<FakeDrives>()};
    LogCapture log;
    TaskFixture() {
        ResetProgramGlobals();
        dt::SageNo = 9;
    }
    ~TaskFixture() { ResetProgramGlobals(); }
    void Set(const char* section, const char* key, const char* value) { store->Write("Dusktender", section, key, value); }
    std::string Get(const char* section, const char* key) { return store->Read("Dusktender", section, key, "<absent>"); }
};

std::string Marks(std::initializer_list<char> letters) {
    std::string text(26, '0');
    for (const char letter : letters) text[static_cast<size_t>(letter - 'A')] = '1';
    return text;
}

HWND ShownForm(const char* caption) { return FindShown(L"DusktenderForm", caption); }

}  // namespace

TEST_CASE("built-in tasks: order, index globals, settings read on creation and saved on release") {
    auto store = std::make_shared<dt::MemorySettingsStore>();
    ResetProgramGlobals();
    store->Write("Dusktender", "Chkdsk", "RunEnabled", "True");
    store->Write("Dusktender", "Chkdsk", "ListIndex", "4");
    store->Write("Dusktender", "Defrag", "ListIndex", "not a number");
    const auto storeSeam = dt::SettingsStoreSeam.Override(store);

    dt::ResetTaskLists();
    dt::AppendTask(nullptr);  // stands for a plug-in task ahead of them
    dt::CreateBuiltinTasks();
    REQUIRE(dt::TaskListUpper() == 6);
    CHECK(dt::AppsUpper() == 5);
    CHECK(dt::NortonIndex == 1);
    CHECK(dt::DefragXPIndex == 6);
    const std::vector<std::pair<int32_t, int16_t>> kinds{
        {dt::NortonIndex, 1}, {dt::ChkdskIndex, 2},        {dt::ScandiskIndex, 3},
        {dt::DefragIndex, 4}, {dt::DefragMMCTaskIndex, 5}, {dt::DefragXPIndex, 6}};
    for (auto [index, kind] : kinds) CHECK(dt::TaskLists[index].TaskType() == kind);
    CHECK(dt::TaskLists[0].TaskType() == -1);
    CHECK(dt::TaskLists[dt::ChkdskIndex].TaskName() == "チェックディスク");
    CHECK(dt::TaskLists[dt::ChkdskIndex].RunEnabled());
    CHECK(dt::TaskLists[dt::ChkdskIndex].ListIndex() == 4);
    CHECK(dt::TaskLists[dt::DefragIndex].ListIndex() == -1);
    CHECK(dt::TaskLists[dt::NortonIndex].Settings("anything") == "");

    dt::TaskLists[dt::ScandiskIndex].ListIndex(2);
    dt::ReleaseApps();
    CHECK_FALSE(store->Has("Dusktender", "Scandisk", "ListIndex"));  // still held by TaskLists
    dt::ReleaseTaskLists();
    CHECK(store->Read("Dusktender", "Scandisk", "ListIndex", "") == "2");
    CHECK(store->Read("Dusktender", "Defrag", "ListIndex", "") == "-1");
    CHECK(store->Read("Dusktender", "Defrag(MMC)", "RunEnabled", "") == "False");
    CHECK(dt::TaskListUpper() == -1);
}

TEST_CASE("built-in tasks: own keys read with their defaults and written back in their order") {
    TaskFixture f;
    f.Set("Scandisk", "Mode", "1");
    f.Set("Scandisk", "SelectDrive", "0011");  // C: and D:
    f.Set("Scandisk", "AllHDD", "False");
    f.Set("Chkdsk", "SelectDrive", Marks({'C', 'E', 'R'}).c_str());  // the CD-ROM drops out
    f.Set("Chkdsk", "ReCheck", "False");
    f.Set("NortonAntiVirus", "Path", "2");
    f.Set("NortonAntiVirus", "PathText", " \"C:\\Data\"");
    f.Set("NortonAntiVirus", "CommandLine", "/S");
    {
        dt::clsScandisk scandisk;
        dt::clsDefrag defrag;
        dt::clsDefragXP defragXP;
        dt::clsChkdsk chkdsk;
        dt::clsNortonAntiVirus nav;
        struct Case {
            dt::clsApps& task;
            const char* name;
            std::string value;
        };
        const Case cases[] = {
            {scandisk, "mode", "1"},
            {scandisk, "SelectDrives", Marks({'C', 'D'})},
            {scandisk, "AUTOREPAIR", "False"},
            {scandisk, "AllHDD", "False"},
            {scandisk, "SelectDrive", ""},
            {defrag, "SelectDrives", ""},
            {defragXP, "SelectDrives", Marks({'C', 'D', 'R'})},  // all selected, as far as they can be
            {chkdsk, "selectdrives", Marks({'C', 'R'})},
            {chkdsk, "AutoRepair", "False"},
            {chkdsk, "ReCheck", "False"},
            {nav, "Path", "2"},
            {nav, "PathText", " \"C:\\Data\""},
            {nav, "Command", "/S"},
            {nav, "CommandLine", ""},
        };
        for (const Case& c : cases) {
            CAPTURE(c.task.TaskName());
            CAPTURE(c.name);
            CHECK(c.task.Settings(c.name) == c.value);
        }
        f.store->Written.clear();
    }
    using Keys = std::vector<std::string>;
    CHECK(f.store->Written["Scandisk"] == Keys{"RunEnabled", "ListIndex", "Mode", "SelectDrive", "AutoRepair", "AllHDD"});
    CHECK(f.store->Written["Defrag"] == Keys{"RunEnabled", "ListIndex"});
    CHECK(f.store->Written["Defrag(XP)"] == Keys{"RunEnabled", "ListIndex", "SelectDrive"});
    CHECK(f.store->Written["Chkdsk"] == Keys{"RunEnabled", "ListIndex", "SelectDrive", "AutoRepair", "ReCheck"});
    CHECK(f.store->Written["NortonAntiVirus"] == Keys{"RunEnabled", "ListIndex", "Path", "PathText", "CommandLine"});
    CHECK(f.Get("Chkdsk", "SelectDrive") == Marks({'C', 'R'}));
    CHECK(f.Get("Defrag(XP)", "SelectDrive") == Marks({'C', 'D', 'R'}));
    CHECK(f.Get("NortonAntiVirus", "Path") == "2");
}

TEST_CASE("built-in tasks: a tool that cannot start or ends with an error gets one clear log line") {
    TaskFixture f;
    struct Case {
        std::string command;
        dt::ProcessOutcome::State state;
        std::string problem;  // empty: no line after the start
        dt::TaskOutcome outcome;  // reported for the task's result
    };
    const Case cases[] = {
        {"C:\\nowhere\\TOOL.EXE /X", dt::ProcessOutcome::NotStarted,
         "起動できませんでした(エラー2):C:\\nowhere\\TOOL.EXE /X", {dt::TaskOutcome::StartFailed, 2}},
        {"cmd.exe /c exit 3", dt::ProcessOutcome::Ended, "エラーで終了しました(終了コード3):cmd.exe /c exit 3",
         {dt::TaskOutcome::ErrorExit, 3}},
        {"cmd.exe /c exit 0", dt::ProcessOutcome::Ended, "", {dt::TaskOutcome::Success, 0}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.command);
        f.log.Lines.clear();
        dttest::WallClockRun run;
        const dt::TaskOutcome reported = dt::RunTool(run, c.command);
        std::vector<std::string> expected{"起動:" + c.command};
        if (!c.problem.empty()) expected.push_back(c.problem);
        CHECK(f.log.Lines == expected);
        CHECK(reported.What == c.outcome.What);
        CHECK(reported.Code == c.outcome.Code);
    }
    // A tool window opened from a settings dialog: logged the same way, no outcome for a task.
    f.log.Lines.clear();
    CHECK(dt::RunToolWindow("cmd.exe /c exit 3").What == dt::ProcessOutcome::Ended);
    CHECK(f.log.Lines.size() == 2);
    // A task whose tool is missing logs it and returns: the run goes on.
    auto chkdsk = std::make_shared<dt::clsChkdsk>();
    chkdsk->Drives = dt::DriveSelection{};
    chkdsk->Drives[2] = chkdsk->Drives[3] = true;
    f.log.Lines.clear();
    REQUIRE_FALSE(chkdsk->Exist());  // the test prefix has no CHKDSK
    dttest::WallClockRun run;
    const dt::TaskOutcome outcome = chkdsk->Run(run);
    CHECK(outcome.What == dt::TaskOutcome::StartFailed);
    REQUIRE(f.log.Lines.size() == 4);
    CHECK(f.log.Lines[0].find("CHKDSK.EXE C: ") != std::string::npos);
    CHECK(f.log.Lines[1].rfind("起動できませんでした(エラー2):", 0) == 0);
    CHECK(f.log.Lines[2].find("CHKDSK.EXE D: ") != std::string::npos);
    CHECK_FALSE(dt::ChkdskTimer.Running());  // none left after the last drive
}

namespace {

// A console of another program, as CHKDSK shows it: it records the keys it gets.
std::vector<std::string> consoleKeys;

LRESULT CALLBACK ConsoleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_KEYDOWN || msg == WM_KEYUP)
        consoleKeys.push_back(std::string(msg == WM_KEYDOWN ? "down " : "up ") + std::to_string(wParam) + " " +
                              std::to_string(static_cast<unsigned long>(lParam)));
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

struct FakeConsole {
    HWND hwnd;
    explicit FakeConsole(const wchar_t* title) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ConsoleProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ConsoleWindowClass";
        RegisterClassW(&wc);  // once per process; later calls fail harmlessly
        hwnd = CreateWindowExW(0, L"ConsoleWindowClass", title, WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }
    ~FakeConsole() { DestroyWindow(hwnd); }
};

}  // namespace

TEST_CASE("CHKDSK answer: each tick finds the console and posts the chosen answer and Enter") {
    TaskFixture f;
    dt::CreateBuiltinTasks();
    // The timer reads the answer of the task at ChkdskIndex; Apps holds it second.
    auto chkdsk = std::dynamic_pointer_cast<dt::clsChkdsk>(dt::Apps[1]);
    REQUIRE(chkdsk);
    const std::string y = std::to_string(0x59), n = std::to_string(0x4E), enter = std::to_string(VK_RETURN);
    struct Case {
        const wchar_t* title;
        bool reCheck;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {L"C:\\windows\\system32\\CHKDSK.EXE", true,
         {"down " + y + " 1", "up " + y + " 3221225473", "down " + enter + " 1", "up " + enter + " 3221225473"}},
        {L"c:\\windows\\system32\\chkdsk.exe", false,
         {"down " + n + " 1", "up " + n + " 3221225473", "down " + enter + " 1", "up " + enter + " 3221225473"}},
        {L"C:\\windows\\system32\\cmd.exe", true, {}},
    };
    // The answer timer running, but never due while the test drives its procedure.
    const auto startTimer = [] { dt::ChkdskTimer.Start(USER_TIMER_MAXIMUM, dt::ChkdskTimerProc); };
    startTimer();
    for (const Case& c : cases) {
        CAPTURE(dt::Narrow(c.title));
        FakeConsole console(c.title);
        REQUIRE(console.hwnd);
        chkdsk->ReCheck = c.reCheck;
        consoleKeys.clear();
        dt::ChkdskTimerProc(nullptr, WM_TIMER, dt::ChkdskTimer.Id(), 0);
        Pump();
        CHECK(consoleKeys == c.keys);
        CHECK(dt::ChkdskConsoleWnd == (c.keys.empty() ? nullptr : console.hwnd));
        CHECK_FALSE(dt::ChkdskTimerBusy);
    }
    // A tick that comes inside another one does nothing.
    FakeConsole console(L"C:\\windows\\system32\\CHKDSK.EXE");
    consoleKeys.clear();
    dt::ChkdskTimerBusy = true;
    dt::ChkdskTimerProc(nullptr, WM_TIMER, dt::ChkdskTimer.Id(), 0);
    Pump();
    CHECK(consoleKeys.empty());
    CHECK(dt::ChkdskTimerBusy);
    // Nor does a late tick of a stopped timer, or one of another timer.
    dt::ChkdskTimerBusy = false;
    const UINT_PTR stopped = dt::ChkdskTimer.Id();
    dt::StopChkdskTimer();
    for (const UINT_PTR id : {stopped, UINT_PTR{0}}) {
        dt::ChkdskTimerProc(nullptr, WM_TIMER, id, 0);
        Pump();
        CHECK(consoleKeys.empty());
        CHECK(dt::ChkdskConsoleWnd == nullptr);
    }
    startTimer();
    dt::ChkdskTimerProc(nullptr, WM_TIMER, dt::ChkdskTimer.Id() + 1, 0);
    Pump();
    CHECK(consoleKeys.empty());
    dt::StopChkdskTimer();
}

TEST_CASE("ScanDisk dialog: the mode rule; Cancel keeps the task, OK takes mode, drives and boxes") {
    TaskFixture f;
    f.Set("Scandisk", "SelectDrive", Marks({'C', 'D'}).c_str());
    dt::clsScandisk task;
    {
        dt::frmScandisk dialog;
        REQUIRE(dialog.Load(nullptr));
        struct Mode {
            int16_t mode;
            bool sage;
        };
        for (const Mode m : {Mode{0, true}, Mode{1, false}}) {
            CAPTURE(m.mode);
            dialog.SelectMode(m.mode);
            CHECK(dialog.SelectedMode() == m.mode);
            CHECK(IsWindowEnabled(dialog.Control(dt::frmScandisk::IdCmdScandiskSetting)) == m.sage);
            for (int id : {dt::frmScandisk::IdLstDrive, dt::frmScandisk::IdChkAllHDD, dt::frmScandisk::IdChkAuto,
                           dt::frmScandisk::IdCmdScandisk})
                CHECK(IsWindowEnabled(dialog.Control(id)) == !m.sage);
        }
        dialog.SelectMode(5);  // no such option: nothing changes
        CHECK(dialog.SelectedMode() == 1);
    }
    auto edit = [](int closeWith) -> ModalScript::Step {
        return [closeWith] {
            HWND form = ShownForm("スキャンディスクの設定");
            if (!form) return false;
            PostClick(form, dt::frmScandisk::IdOptMode1);
            PostMessageW(GetDlgItem(form, dt::frmScandisk::IdChkAuto), BM_CLICK, 0, 0);
            PostMessageW(GetDlgItem(form, dt::frmScandisk::IdChkAllHDD), BM_CLICK, 0, 0);
            PostMessageW(GetDlgItem(form, dt::frmScandisk::IdLstDrive), WM_KEYDOWN, VK_SPACE, 0);  // unticks C:
            PostClick(form, closeWith);
            return true;
        };
    };
    {
        ModalScript script({edit(IDCANCEL)});
        task.ShowSetting();
        CHECK(script.Done());
        CHECK(task.Mode == 0);
        CHECK(dt::DriveSelectionText(task.Drives) == Marks({'C', 'D'}));
        CHECK_FALSE(task.AutoRepair);
        CHECK(task.AllHDD);
    }
    {
        ModalScript script({edit(IDOK)});
        task.ShowSetting();
        CHECK(script.Done());
        CHECK(task.Mode == 1);
        CHECK(dt::DriveSelectionText(task.Drives) == Marks({'D'}));
        CHECK(task.AutoRepair);
        CHECK_FALSE(task.AllHDD);
    }
    CHECK(task.CommandLine() == "C:\\windows\\SCANDSKW.EXE /N /P D:");
}

TEST_CASE("drive dialogs: only fixed and RAM drives are listed; OK takes the ticks back, Cancel nothing") {
    TaskFixture f;
    f.Set("Chkdsk", "SelectDrive", Marks({'C', 'R'}).c_str());
    dt::clsChkdsk chkdsk;
    std::vector<std::string> items;
    auto edit = [&items](int closeWith) -> ModalScript::Step {
        return [&items, closeWith] {
            HWND form = ShownForm("チェックディスクの設定");
            if (!form) return false;
            HWND list = GetDlgItem(form, dt::frmChkdsk::IdLstDrive);
            items.clear();
            for (int i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) {
                wchar_t text[64] = {};
                SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
                items.push_back(dt::Narrow(text).substr(0, 3));
            }
            PostMessageW(list, WM_KEYDOWN, VK_SPACE, 0);  // C: off
            PostMessageW(GetDlgItem(form, dt::frmChkdsk::IdChkAuto), BM_CLICK, 0, 0);
            PostMessageW(GetDlgItem(form, dt::frmChkdsk::IdChkReCheck), BM_CLICK, 0, 0);
            PostClick(form, closeWith);
            return true;
        };
    };
    {
        ModalScript script({edit(IDCANCEL)});
        chkdsk.ShowSetting();
        CHECK(script.Done());
    }
    CHECK(items == std::vector<std::string>{"C: ", "D: ", "R: "});
    CHECK(dt::DriveSelectionText(chkdsk.Drives) == Marks({'C', 'R'}));
    CHECK_FALSE(chkdsk.AutoRepair);
    CHECK(chkdsk.ReCheck);
    {
        ModalScript script({edit(IDOK)});
        chkdsk.ShowSetting();
        CHECK(script.Done());
    }
    CHECK(dt::DriveSelectionText(chkdsk.Drives) == Marks({'R'}));
    CHECK(chkdsk.AutoRepair);
    CHECK_FALSE(chkdsk.ReCheck);

    dt::clsDefragXP defragXP;  // the same dialog serves the snap-in task
    {
        ModalScript script({[] {
            HWND form = ShownForm("デフラグの設定");
            if (!form) return false;
            PostMessageW(GetDlgItem(form, dt::frmDefragXP::IdLstDrive), WM_KEYDOWN, VK_SPACE, 0);
            PostClick(form, IDOK);
            return true;
        }});
        defragXP.ShowSetting();
        CHECK(script.Done());
    }
    CHECK(dt::DriveSelectionText(defragXP.Drives) == Marks({'D', 'R'}));
}

TEST_CASE("antivirus dialog: the path rule, OK refused without a folder, the texts taken back") {
    TaskFixture f;
    dt::clsNortonAntiVirus task;
    CHECK(task.Path == 1);
    std::string warning;
    bool pathEnabledAtFirst = true;
    ModalScript script({
        [&] {
            HWND form = ShownForm("Norton AntiVirusの設定");
            if (!form) return false;
            pathEnabledAtFirst = IsWindowEnabled(GetDlgItem(form, dt::frmNortonAntiVirus::IdTxtPath));
            PostMessageW(GetDlgItem(form, dt::frmNortonAntiVirus::IdOptPath2), BM_CLICK, 0, 0);
            SetWindowTextW(GetDlgItem(form, dt::frmNortonAntiVirus::IdTxtCommand), L"/S");
            PostClick(form, IDOK);
            return true;
        },
        ActIn(L"#32770", "Norton AntiVirusの設定",
              [&warning](HWND box) {
                  warning = dt::GetWindowTextUtf8(GetDlgItem(box, 0xFFFF));
                  PostClick(box, IDOK);
              }),
        [] {
            HWND form = ShownForm("Norton AntiVirusの設定");
            if (!form || GetActiveWindow() != form) return false;
            SetWindowTextW(GetDlgItem(form, dt::frmNortonAntiVirus::IdTxtPath), L" \"C:\\Data\"");
            PostClick(form, IDOK);
            return true;
        },
    });
    task.ShowSetting();
    CHECK(script.Done());
    CHECK_FALSE(pathEnabledAtFirst);
    CHECK(warning == "パスが指定されていません。");
    CHECK(task.Path == 2);
    CHECK(task.PathText == " \"C:\\Data\"");
    CHECK(task.CommandLine == "/S");
}
