/*
 * Tests the custom-task module: the profile-file helpers that carry values in the ANSI code page,
 * the nine slots loaded from and written back to CustomTask.ini, the settings dialog, and running
 * a slot's command line. Most cases build a CustomFixture, call LoadCustomTasks and then work on
 * dt::CustomTasks, whose slots are shared with dt::TaskLists. Seams swap in FakeSystem or
 * RefusingIniFile, so message boxes, their owners and failed writes can be observed without
 * touching the real system. ModalScript steps drive each modal dialog: a step returns false until
 * its window is up, then posts text or clicks. Written sections are checked after ReleaseAll,
 * which releases both holders of the slots.
 */
#include <doctest/doctest.h>

#include <functional>
#include <memory>
#include <vector>

#include "MainWindowFixture.h"
#include "ModalScript.h"
#include "WinTestSupport.h"
#include "app/TaskListBuild.h"
#include "core/TaskOutcome.h"
#include "core/basApps.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemErrorText.h"
#include "platform/TextConv.h"
#include "platform/Twips.h"
#include "platform/WinHandles.h"
#include "usertasks/basCustom.h"
#include "usertasks/frmCustom.h"

using namespace dttest;
using dt::frmCustom;
using dt::GetWindowTextUtf8;
using dt::SetWindowTextUtf8;

namespace {

// Shift_JIS bytes of the texts the fixtures hold.
const std::string kNightlySjis =
    "\x96\xe9\x8a\xd4\x83\x6f\x83\x62\x83\x4e\x83\x41\x83\x62\x83\x76";  // 夜間バックアップ
const std::string kCleanSjis = "\x91\x7c\x8f\x9c";                      // 掃除
const std::string kAhSjis = "\x82\xa0";                                 // あ

// Concatenates text the given number of times; zero or a negative count gives an empty string. The
// tests use 600 copies of a two-byte character to build a 1200-byte value.
std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// A clean slate for the module and the task list, restored afterwards.
struct CustomFixture {
    // The folder is made when the fixture is built, and ini is the path that
    // LoadCustomTasks(folder) is expected to use, as the first-start test checks.
    std::string folder = MakeTempFolder();
    std::string ini = folder + "\\CustomTask.ini";
    // Reset runs on entry and on exit, so slots or rows left by another test cannot leak into this
    // one, and this one's do not outlive it.
    CustomFixture() { Reset(); }
    ~CustomFixture() { Reset(); }
    static void Reset() {
        // Uses the reset call rather than the release call that ReleaseAll makes, so tearing down
        // does not take the write-back path the tests check.
        dt::ResetCustomTasks();
        dt::ReleaseTaskLists();
    }
    // As at a rescan or at exit: the slots write their sections as they go.
    static void ReleaseAll() {
        // Custom tasks first, then the lists: the first-start test shows the slots still held by
        // the task list after ReleaseCustomTasks, so the lists must go too for the slots to be
        // released.
        dt::ReleaseCustomTasks();
        dt::ReleaseTaskLists();
    }
};

bool FileExists(const std::string& path) {
    // Any result other than INVALID_FILE_ATTRIBUTES counts as present, so a folder at that path
    // would also count.
    return GetFileAttributesW(dt::Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// One section as the profile functions write it.
std::string Section(int n, const char* usual, const char* run, const char* row, const std::string& name,
                    const std::string& command) {
    // Keys come in a fixed order with CRLF line ends. For example, Section(2, "False", "True",
    // "-1", "", "") gives
    // "[2]\r\nUsual=False\r\nRunEnabled=True\r\nListIndex=-1\r\nTaskName=\r\nCommandLine=\r\n".
    // Name and command go in as raw bytes, so callers pass the Shift_JIS byte strings.
    std::string text = "[";
    text.append(std::to_string(n)).append("]\r\nUsual=").append(usual);
    text.append("\r\nRunEnabled=").append(run).append("\r\nListIndex=").append(row);
    text.append("\r\nTaskName=").append(name).append("\r\nCommandLine=").append(command).append("\r\n");
    return text;
}

// Finds the settings dialog by window class and caption. It returns null until the dialog is
// shown, which a step reads as "not yet, try again".
HWND ShownForm() { return FindShown(L"DusktenderForm", "カスタムタスクの設定"); }

// A step that presses a button of the form once it is shown.
ModalScript::Step Press(const frmCustom& form, int id) {
    // Captures the form by reference, so the step must run while that form lives. It returns false
    // until the form is modal and visible. The click is posted rather than sent, so the dialog's
    // own loop handles it.
    return [&form, id] {
        if (!form.IsShownModal() || !IsWindowVisible(form.Handle())) return false;
        PostClick(form.Handle(), id);
        return true;
    };
}

// The in-memory file refusing the keys named in Refused, as a program
// folder the user may not write to refuses them.
struct RefusingIniFile : dt::MemoryIniFile {
    std::vector<std::string> Refused;
    uint32_t WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                            const std::string& file) override {
        // Keys are matched by name alone, so refusing "ListIndex" refuses it in all nine sections.
        // ERROR_ACCESS_DENIED is 5, which is why the expected log lines end in "(エラー5)". A refused
        // value never reaches the memory file, so a later read returns what was there before.
        if (std::find(Refused.begin(), Refused.end(), key) != Refused.end()) return ERROR_ACCESS_DENIED;
        return MemoryIniFile::WriteIniString(section, key, value, file);
    }
};

// The fake system, also noting the owner of each message box.
struct OwnerNotingSystem : FakeSystem {
    std::vector<HWND> Owners;
    void ShowMessage(HWND owner, const std::string& text, const std::string& title, UINT icon) override {
        // The owner is noted first, then the fake's own recording runs, so text, icon and journal
        // are still kept.
        Owners.push_back(owner);
        FakeSystem::ShowMessage(owner, text, title, icon);
    }
};

// A plain top-level window for as long as it lives.
struct TestWindow {
    // Made at member initialisation, top-level and visible, so it can become the foreground and
    // active window that a dialog takes as its owner.
    HWND Handle = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    TestWindow() = default;
    // Copying is deleted because the destructor destroys the handle; a copy would destroy it a
    // second time.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    ~TestWindow() { DestroyWindow(Handle); }
};

int CountOf(const std::vector<std::string>& lines, const std::string& line) {
    // Counts exact matches, so one expected line can be counted among any others the log holds.
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// The form with its warnings recorded instead of shown.
class QuietForm : public frmCustom {
public:
    std::vector<std::string> Warnings;

protected:
    // Records the warning instead of showing it, so no message box blocks the scripted steps
    // driving the dialog.
    void Warn(const std::string& text) override { Warnings.push_back(text); }
};

}  // namespace

TEST_CASE("custom task file: values cross in Shift_JIS through the profile functions") {
    // The expected bytes and the decoded texts assume the Japanese ANSI code page; on any other
    // code page the conversions would differ.
    REQUIRE(GetACP() == 932);
    CustomFixture f;
    // Written as raw bytes, so the reads below see exactly these bytes, not a re-encoding of them.
    WriteFileBytes(f.ini, "[3]\r\nTaskName=" + kNightlySjis + "\r\n" +
                              "Doubled=\"C:\\Tools\\a.exe\"\r\n"
                              "Single='C:\\Tools\\a.exe'\r\n"
                              "Partly=\"C:\\Program Files\\b.exe\" /all\r\n"
                              "Long=" + std::string(1500, 'x') + "\r\n" +
                              "LongJ=" + Repeat(kAhSjis, 600) + "\r\n");

    CHECK(dt::ReadIniString("3", "TaskName", "", f.ini) == "夜間バックアップ");
    // A value wholly in one pair of quotes comes back without them.
    CHECK(dt::ReadIniString("3", "Doubled", "", f.ini) == "C:\\Tools\\a.exe");
    CHECK(dt::ReadIniString("3", "Single", "", f.ini) == "C:\\Tools\\a.exe");
    // Only a value wholly inside one pair of quotes loses them; here the quotes close before "
    // /all", so the value comes back as stored.
    CHECK(dt::ReadIniString("3", "Partly", "", f.ini) == "\"C:\\Program Files\\b.exe\" /all");
    // Read whole, however long: a cut value would be written back cut.
    CHECK(dt::ReadIniString("3", "Long", "", f.ini) == std::string(1500, 'x'));
    CHECK(dt::ReadIniString("3", "LongJ", "", f.ini) == Repeat("あ", 600));
    // A missing key, a missing section and a missing file each give back the default passed in.
    CHECK(dt::ReadIniString("3", "Missing", "既定", f.ini) == "既定");
    CHECK(dt::ReadIniString("4", "TaskName", "-1", f.ini) == "-1");
    CHECK(dt::ReadIniString("3", "TaskName", "既定", f.folder + "\\none.ini") == "既定");

    const std::string written = f.folder + "\\new.ini";
    // Writing to a file that does not exist yet creates it with the section header; an empty value
    // is stored as the key followed by "=" and nothing more.
    dt::WriteIniString("5", "TaskName", "掃除", written);
    dt::WriteIniString("5", "CommandLine", "", written);
    CHECK(ReadFileBytes(written) == "[5]\r\nTaskName=" + kCleanSjis + "\r\nCommandLine=\r\n");
}

TEST_CASE("custom tasks: a first start writes nine sections of five default keys and lists nine slots") {
    CustomFixture f;
    // The fixture's folder holds no ini yet, so every slot starts from defaults and writes them
    // back.
    dt::LoadCustomTasks(f.folder);
    CHECK(dt::CustomTaskIniPath == f.ini);

    std::string expected;
    // Nine sections, numbered 1 to 9, each with the five default keys: Usual and RunEnabled False,
    // ListIndex -1, empty name and command.
    for (int n = 1; n <= 9; ++n) expected += Section(n, "False", "False", "-1", "", "");
    CHECK(ReadFileBytes(f.ini) == expected);

    // Upper index 8 means nine slots at indices 0 to 8, and one task-list row for each.
    REQUIRE(dt::CustomTaskUpper() == 8);
    REQUIRE(dt::TaskListUpper() == 8);
    for (size_t i = 0; i <= 8; ++i) {
        CAPTURE(i);
        const auto& slot = dt::CustomTasks[i];
        REQUIRE(slot);
        // The slot number is the section number, one more than its index: index 0 is section "1".
        CHECK(slot->Number() == std::to_string(i + 1));
        CHECK_FALSE(slot->Exist());
        CHECK(slot->ListIndex() == -1);
        CHECK(dt::TaskLists[i].TaskType() == dt::KindCustom);
        // The row and the array hold the same slot object, not a copy.
        CHECK(dt::TaskLists[i].Class() == slot);
    }

    // Released here, the slots live on in the task list; the upper index stays.
    dt::ReleaseCustomTasks();
    CHECK(dt::CustomTaskUpper() == 8);
    CHECK(dt::CustomTasks[0] == nullptr);
    CHECK(dt::TaskLists[0].Class() != nullptr);
    // A second load starts the slots afresh after what is already listed.
    dt::LoadCustomTasks(f.folder);
    CHECK(dt::CustomTaskUpper() == 8);
    CHECK(dt::TaskListUpper() == 17);
}

TEST_CASE("custom tasks: stored slots load, damaged values fall back, and release writes them back") {
    CustomFixture f;
    // Section 2 holds values that are not valid: "maybe" for Usual and "abc" for ListIndex.
    // Section 3 holds valid ones. No other section is present.
    WriteFileBytes(f.ini, Section(2, "maybe", "True", "abc", kNightlySjis, "\"C:\\Tools\\a.exe\"") +
                              Section(3, "True", "True", "4", kCleanSjis, "C:\\Tools\\clean.exe /q"));
    dt::LoadCustomTasks(f.folder);
    REQUIRE(dt::CustomTaskUpper() == 8);
    auto two = dt::CustomTasks[1];
    auto three = dt::CustomTasks[2];

    // Usual maps to Exist: "maybe" is read as false, "abc" as the ListIndex default -1, while
    // RunEnabled "True" still loads.
    CHECK_FALSE(two->Exist());
    CHECK(two->RunEnabled());
    CHECK(two->ListIndex() == -1);
    CHECK(two->TaskName() == "夜間バックアップ");
    CHECK(two->CommandLine() == "C:\\Tools\\a.exe");  // read without its quotes
    CHECK(three->Exist());
    CHECK(three->ListIndex() == 4);
    CHECK(three->TaskName() == "掃除");
    // The first supported name is the task name itself; index 2 gives an empty string.
    CHECK(three->SupportedSoftName(0) == "掃除");
    CHECK(three->SupportedSoftName(2) == "");
    CHECK(three->CommandLine() == "C:\\Tools\\clean.exe /q");

    // Switched off from the menu: the slot keeps its name and command line.
    three->Exist(false);
    // The local shared pointers are dropped first, so ReleaseAll releases the last holders and the
    // slots write back.
    two.reset();
    three.reset();
    CustomFixture::ReleaseAll();
    const std::string bytes = ReadFileBytes(f.ini);
    // Only what changed is written: the quoted command, read the same, stays as the user wrote it.
    CHECK(bytes.find(Section(2, "False", "True", "-1", kNightlySjis, "\"C:\\Tools\\a.exe\"")) != std::string::npos);
    CHECK(bytes.find(Section(3, "False", "True", "4", kCleanSjis, "C:\\Tools\\clean.exe /q")) !=
          std::string::npos);
    // Section 9, absent from the file before, is written in full with defaults.
    CHECK(bytes.find(Section(9, "False", "False", "-1", "", "")) != std::string::npos);
}

TEST_CASE("custom tasks: a quoted program with a quoted argument survives any number of starts") {
    CustomFixture f;
    // The command starts and ends with a quote. A read that stripped the outer pair as one quoted
    // value would give a different string, so each start must still return it unchanged.
    const std::string command = "\"C:\\Program Files\\Tool\\t.exe\" \"D:\\My Data\\in.txt\"";
    const std::string name = " 夜間 ";  // surrounding blanks, as typed
    dt::CustomSlot edited;  // as the settings dialog leaves it
    edited.Exist = true;
    edited.TaskName = name;
    edited.CommandLine = command;
    // Section 4 is slot index 3. The edited slot is written directly, as the dialog would leave
    // it.
    dt::SaveCustomSlot(dt::CustomIniFile(), f.ini, 4, edited);
    for (int start = 1; start <= 3; ++start) {  // each start reads the slot and writes it back
        CAPTURE(start);
        dt::LoadCustomTasks(f.folder);
        CHECK(dt::CustomTasks[3]->CommandLine() == command);
        CHECK(dt::CustomTasks[3]->TaskName() == name);
        CustomFixture::ReleaseAll();
    }
    // Sections written before (one bare pair of quotes) still read as the system reads them.
    WriteFileBytes(f.ini, Section(4, "True", "True", "0", "x", "\"C:\\Tools\\a.exe\""));
    dt::LoadCustomTasks(f.folder);
    CHECK(dt::CustomTasks[3]->CommandLine() == "C:\\Tools\\a.exe");
}

TEST_CASE("custom task file: the in-memory double reads values as the profile functions do") {
    CustomFixture f;
    // Covers blanks at both ends, a whole value in double or single quotes, two quoted parts, an
    // unclosed quote, mismatched quotes, a lone quote, an empty pair and quoted blanks.
    const char* const stored[] = {"plain",  "  both sides\t ", "\"wholly\"", "'single'", "\"a\" \"b\"",
                                  "\"open", "'mixed\"",        "\"",          "\"\"",      "\" spaced \""};
    dt::MemoryIniFile memory;
    for (const char* value : stored) {
        CAPTURE(value);
        dt::WriteIniString("1", "Key", value, f.ini);
        memory.WriteIniString("1", "Key", value, f.ini);
        // Each value replaces the one before under the same key, so each comparison is between the
        // real file's reading and the double's reading of the same value.
        CHECK(memory.ReadIniString("1", "Key", "", f.ini) == dt::ReadIniString("1", "Key", "", f.ini));
    }
}

TEST_CASE("custom tasks: an unwritable file or folder leaves the slots working and is logged once, not shown") {
    CustomFixture f;
    LogCapture log;
    auto system = std::make_shared<FakeSystem>();
    const auto systemSeam = dt::SystemActionsSeam.Override(system);
    SUBCASE("a program folder that cannot be written to: defaults, nothing written") {
        // Two missing folder levels, so the write fails with ERROR_PATH_NOT_FOUND and no file can
        // be created.
        const std::string folder = f.folder + "\\gone\\deeper";
        dt::LoadCustomTasks(folder);
        REQUIRE(dt::CustomTaskUpper() == 8);
        CHECK_FALSE(dt::CustomTasks[0]->Exist());
        CHECK(dt::CustomTasks[0]->ListIndex() == -1);
        // Switching a slot on makes sure a write is attempted again at release, after the failed
        // write-backs during the load.
        dt::CustomTasks[0]->Exist(true);
        // Every slot fails its write-back, and again when released.
        CustomFixture::ReleaseAll();
        CHECK_FALSE(FileExists(folder + "\\CustomTask.ini"));
        // A single line in total, though every slot failed at load and again at release.
        CHECK(log.Lines == std::vector<std::string>{"設定を保存できませんでした:" + folder +
                                                    "\\CustomTask.ini(エラー" + std::to_string(ERROR_PATH_NOT_FOUND) +
                                                    ")"});
    }
    SUBCASE("a file held open against writing: its values are read, its bytes stay") {
        const std::string stored = Section(1, "True", "False", "0", kCleanSjis, "clean.exe");
        WriteFileBytes(f.ini, stored);
        // Opened for reading with read sharing only, so other opens may read the file but any open
        // for writing fails with a sharing violation.
        const dt::UniqueFile hold(CreateFileW(dt::Widen(f.ini).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                              OPEN_EXISTING, 0, nullptr));
        REQUIRE(hold);
        dt::LoadCustomTasks(f.folder);
        REQUIRE(dt::CustomTaskUpper() == 8);
        CHECK(dt::CustomTasks[0]->Exist());
        CHECK(dt::CustomTasks[0]->TaskName() == "掃除");
        CustomFixture::ReleaseAll();
        // The values were read, yet the bytes on disk are exactly those written before.
        CHECK(ReadFileBytes(f.ini) == stored);
        CHECK(log.Lines == std::vector<std::string>{"設定を保存できませんでした:" + f.ini + "(エラー" +
                                                    std::to_string(ERROR_SHARING_VIOLATION) + ")"});
    }
    // Runs at the end of each subcase: a failure nobody waits for is logged but never shown in a
    // box.
    CHECK(system->Messages.empty());
}

TEST_CASE("custom tasks: failed writes nobody waits for are logged again only after one that worked") {
    CustomFixture f;
    LogCapture log;
    auto ini = std::make_shared<RefusingIniFile>();
    const auto iniSeam = dt::CustomIniSeam.Override(ini);
    // The empty file makes every slot write its keys back successfully, so nothing is logged yet.
    dt::LoadCustomTasks(f.folder);  // an empty file: every slot written back
    REQUIRE(dt::CustomTaskUpper() == 8);
    CHECK(log.Lines.empty());
    const std::string failed = "設定を保存できませんでした:" + f.ini + "(エラー5)";

    ini->Refused = {"ListIndex"};
    // Every slot changes its ListIndex and saves; all nine writes are refused, yet only one line
    // is logged.
    for (const auto& slot : dt::CustomTasks) {  // as the list is stored after a row moved
        slot->ListIndex(static_cast<int16_t>(slot->ListIndex() + 1));
        slot->PrivateSaveSetting();
    }
    CHECK(log.Lines == std::vector<std::string>{failed});
    // One save that works re-arms the log, so the next two refused saves add exactly one more
    // line.
    ini->Refused.clear();
    dt::CustomTasks[0]->PrivateSaveSetting();
    ini->Refused = {"ListIndex"};
    dt::CustomTasks[1]->PrivateSaveSetting();
    dt::CustomTasks[2]->PrivateSaveSetting();
    CHECK(log.Lines == std::vector<std::string>{failed, failed});
}

TEST_CASE("custom task: an OK whose save fails is said at once over the dialog's owner; the values stay") {
    CustomFixture f;
    LogCapture log;
    auto system = std::make_shared<OwnerNotingSystem>();
    const auto systemSeam = dt::SystemActionsSeam.Override(system);
    auto ini = std::make_shared<RefusingIniFile>();
    const auto iniSeam = dt::CustomIniSeam.Override(ini);
    dt::LoadCustomTasks(f.folder);
    REQUIRE(dt::CustomTaskUpper() == 8);
    dt::clsCustom& slot = *dt::CustomTasks[0];
    // The window the user asks from: the dialog's owner.
    const TestWindow ownerWindow;
    HWND owner = ownerWindow.Handle;
    REQUIRE(owner);
    // The test window is made foreground and active, so the dialog opened next takes it as its
    // owner.
    SetForegroundWindow(owner);
    SetActiveWindow(owner);
    auto editAndClose = [](const std::string& name, int closeWith) -> ModalScript::Step {
        // Fills both fields and posts the given button. The step returns false until the dialog is
        // found, so it waits for the dialog to appear.
        return [name, closeWith] {
            HWND form = ShownForm();
            if (!form) return false;
            SetWindowTextUtf8(GetDlgItem(form, frmCustom::IdTxtTaskName), name);
            SetWindowTextUtf8(GetDlgItem(form, frmCustom::IdTxtExecCommand), "clean.exe /q");
            PostClick(form, closeWith);
            return true;
        };
    };
    const std::string reason = dt::SystemErrorText(ERROR_ACCESS_DENIED);
    const std::string message = "設定を保存できませんでした。\n" + f.ini + "\n" + reason;
    const std::string line = "設定を保存できませんでした:" + f.ini + "(エラー5)";
    // The system's own words, without the line break it ends them with.
    CHECK_FALSE(reason.empty());
    CHECK(reason.find_first_of("\r\n") == std::string::npos);
    CHECK(reason != "エラー5");

    // Refusing only CommandLine is enough for the save at OK to fail.
    ini->Refused = {"CommandLine"};  // one key of five is enough
    for (int ok = 1; ok <= 2; ++ok) {  // said every time the user presses OK
        CAPTURE(ok);
        ModalScript script({editAndClose("夜間" + std::to_string(ok), IDOK)});
        // Activated again before each showing, since the previous dialog and message box moved
        // activation.
        SetActiveWindow(owner);
        slot.ShowSetting();
        CHECK(script.Done());
        // Unlike background saves, a failed save at OK is shown every time and logged every time:
        // after the second OK there are two messages and two log lines.
        REQUIRE(system->Messages.size() == static_cast<size_t>(ok));
        CHECK(system->Messages.back() == message);
        CHECK(system->Journal.back() == "message Dusktender");
        CHECK(system->Icons.back() == static_cast<UINT>(MB_ICONEXCLAMATION));
        CHECK(system->Owners.back() == owner);
        CHECK(CountOf(log.Lines, line) == ok);
        // In effect for this session; the keys that could be written are.
        CHECK(slot.TaskName() == "夜間" + std::to_string(ok));
        CHECK(slot.CommandLine() == "clean.exe /q");
        // TaskName reached the file; CommandLine was refused, so the stored value stays empty even
        // though the slot holds "clean.exe /q".
        CHECK(ini->ReadIniString("1", "TaskName", "", f.ini) == "夜間" + std::to_string(ok));
        CHECK(ini->ReadIniString("1", "CommandLine", "", f.ini) == "");
    }
    {  // Cancel stores nothing and says nothing.
        ModalScript script({editAndClose("取り消し", IDCANCEL)});
        slot.ShowSetting();
        CHECK(script.Done());
        // Still two messages: closing with Cancel tried no save.
        CHECK(system->Messages.size() == 2);
    }
    ini->Refused.clear();
    {  // Writable again: stored at OK, silently.
        ModalScript script({editAndClose("保存", IDOK)});
        slot.ShowSetting();
        CHECK(script.Done());
        CHECK(system->Messages.size() == 2);
        CHECK(ini->ReadIniString("1", "TaskName", "", f.ini) == "保存");
        CHECK(ini->ReadIniString("1", "CommandLine", "", f.ini) == "clean.exe /q");
    }
    // The successful save added no line, so the two lines come from the two failed OKs.
    CHECK(CountOf(log.Lines, line) == 2);
}

TEST_CASE("main window: switching a custom task from the menu stores it at once; a failure is said once") {
    MainFixture f;
    auto system = std::make_shared<OwnerNotingSystem>();
    const auto systemSeam = dt::SystemActionsSeam.Override(system);
    auto ini = std::make_shared<RefusingIniFile>();
    const auto iniSeam = dt::CustomIniSeam.Override(ini);
    // The memory file is keyed by the path in the program folder, so the seeded values must use
    // that same path.
    const std::string file = dt::CustomTaskIniPathIn(dt::ProgramFolder());
    // Slot 3 is seeded before the lists are built, so it loads with a name and a command.
    ini->WriteIniString("3", "TaskName", "夜の片付け", file);
    ini->WriteIniString("3", "CommandLine", "cmd /c exit", file);
    dt::BuildTaskLists();
    dt::frmMain& main = f.Load();
    // Menu items follow slot order, so the third slot's item is the first item plus 2.
    const int item3 = dt::frmMain::IdMnuTaskCustomTaskUsual1 + 2;
    const std::string line = "設定を保存できませんでした:" + file + "(エラー5)";

    ini->Refused = {"Usual"};
    // Refusing Usual makes the toggle's immediate save fail.
    f.Menu(item3);
    CHECK(system->Messages ==
          std::vector<std::string>{"設定を保存できませんでした。\n" + file + "\n" + dt::SystemErrorText(5)});
    // The box is owned by the main window, the window the user toggled from.
    CHECK(system->Owners == std::vector<HWND>{main.Handle()});
    // The rescan after it writes every slot again: nothing more is said.
    CHECK(CountOf(f.log.Lines, line) == 1);
    // On for this session all the same.
    CHECK(main.MenuChecked(item3));
    // The slot is in effect for this session: its row appears with its name and the "(User)"
    // suffix.
    CHECK(f.Rows() == std::vector<std::string>{"夜の片付け(User)", "シャットダウン"});
    // The refused write left the stored Usual at False.
    CHECK(ini->ReadIniString("3", "Usual", "", file) == "False");

    ini->Refused.clear();
    // This toggle turns the slot off, which matches the stored False; the next toggle writes True,
    // both without a message.
    f.Menu(item3);  // off again, and stored without a word
    CHECK(system->Messages.size() == 1);
    CHECK(ini->ReadIniString("3", "Usual", "", file) == "False");
    f.Menu(item3);
    CHECK(ini->ReadIniString("3", "Usual", "", file) == "True");
    CHECK(system->Messages.size() == 1);
    CHECK(CountOf(f.log.Lines, line) == 1);
    // The main window is torn down before the tasks are released and the module reset.
    f.main.reset();
    dt::ReleaseAllTasks();
    dt::ResetCustomTasks();
}

TEST_CASE("custom task dialog: caption, size and controls as designed") {
    frmCustom form;
    REQUIRE(form.Load(nullptr));
    CHECK(GetWindowTextUtf8(form.Handle()) == "カスタムタスクの設定");
    RECT client{};
    // The designed 5055 by 2175 twips are compared with the client area, not the outer window.
    GetClientRect(form.Handle(), &client);  // the designed size is the client area's
    CHECK(client.right == dt::TwipsToPixelsX(5055));
    CHECK(client.bottom == dt::TwipsToPixelsY(2175));
    const LONG style = GetWindowLongW(form.Handle(), GWL_STYLE);
    // No minimise, maximise or sizing border: the dialog has a fixed size.
    CHECK((style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) == 0);

    struct Expected {
        int id;
        const wchar_t* className;
        const char* caption;
        dt::TwipsRect place;
    };
    // Each place is in twips as Left, Top, Width, Height, converted to pixels for the comparisons
    // below.
    const Expected controls[] = {
        {frmCustom::IdLblTaskName, L"Static", "タスク名(&N)", {120, 120, 2175, 255}},
        {frmCustom::IdTxtTaskName, L"Edit", "", {120, 360, 4335, 300}},
        {frmCustom::IdLblExecCommand, L"Static", "実行コマンド(&C)", {120, 840, 2175, 255}},
        {frmCustom::IdTxtExecCommand, L"Edit", "", {120, 1080, 4335, 300}},
        {frmCustom::IdCmdBrowse, L"Button", "...", {4560, 1080, 375, 300}},
        {frmCustom::IdCmdOK, L"Button", "&OK", {2400, 1680, 1215, 375}},
        {frmCustom::IdCmdCancel, L"Button", "キャンセル", {3720, 1680, 1215, 375}},
    };
    for (const Expected& c : controls) {
        CAPTURE(c.caption);
        HWND control = form.Control(c.id);
        REQUIRE(control);
        wchar_t className[32] = L"";
        GetClassNameW(control, className, 32);
        CHECK(lstrcmpiW(className, c.className) == 0);
        CHECK(GetWindowTextUtf8(control) == c.caption);
        RECT r{};
        GetWindowRect(control, &r);
        // Converts the two corners from screen coordinates to the form's client coordinates, which
        // the designed places use.
        MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&r), 2);
        CHECK(r.left == dt::TwipsToPixelsX(c.place.Left));
        CHECK(r.top == dt::TwipsToPixelsY(c.place.Top));
        CHECK(r.right - r.left == dt::TwipsToPixelsX(c.place.Width));
        CHECK(r.bottom - r.top == dt::TwipsToPixelsY(c.place.Height));
    }
    // OK is the default push button, which is what lets Enter accept the dialog.
    CHECK((GetWindowLongW(form.Control(frmCustom::IdCmdOK), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
}

TEST_CASE("custom task dialog: only OK (button or Enter) accepts; the texts stay as typed") {
    auto key = [](int control, WPARAM vk) {
        // Posts a key press to the given edit control, as typing that key in it would.
        return [control, vk](HWND form) { PostMessageW(GetDlgItem(form, control), WM_KEYDOWN, vk, 0); };
    };
    struct Case {
        const char* how;
        std::function<void(HWND form)> close;
        bool accepted;
    };
    const Case cases[] = {
        {"OK button", [](HWND form) { PostClick(form, IDOK); }, true},
        {"Enter", key(frmCustom::IdTxtExecCommand, VK_RETURN), true},
        {"Cancel button", [](HWND form) { PostClick(form, IDCANCEL); }, false},
        {"Escape", key(frmCustom::IdTxtTaskName, VK_ESCAPE), false},
        {"close box", [](HWND form) { PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.how);
        frmCustom form;
        REQUIRE(form.Load(nullptr));
        // Blanks at both ends are set, so the checks below show that no way of closing trims the
        // texts.
        form.TaskNameText("  夜間 ");
        form.ExecCommandText(" a.exe ");
        ModalScript script({[&] {
            if (!IsWindowVisible(form.Handle())) return false;
            c.close(form.Handle());
            return true;
        }});
        // ShowWindow runs the dialog modally and returns true only when it was accepted.
        CHECK(form.ShowWindow() == c.accepted);
        CHECK(script.Done());
        CHECK_FALSE(IsWindowVisible(form.Handle()));
        CHECK(form.TaskNameText() == "  夜間 ");
        CHECK(form.ExecCommandText() == " a.exe ");
    }
}

TEST_CASE("custom task dialog: OK without a name or a command warns and stays open") {
    QuietForm form;
    REQUIRE(form.Load(nullptr));
    // A name of blanks only counts as no name.
    form.TaskNameText("   ");
    form.ExecCommandText("a.exe");
    std::vector<bool> openWhenWarned;
    // Once the count of warnings is reached: note that the dialog is still
    // open, then correct the texts for the next OK.
    auto afterWarning = [&](size_t count, std::function<void()> correct) -> ModalScript::Step {
        return [&form, &openWhenWarned, count, correct] {
            // Waits until the given number of warnings has been recorded; the dialog must still be
            // open at that moment.
            if (form.Warnings.size() < count) return false;
            openWhenWarned.push_back(form.IsShownModal() && IsWindowVisible(form.Handle()));
            correct();
            return true;
        };
    };
    ModalScript script({
        Press(form, IDOK),
        afterWarning(1, [&form] {
            form.TaskNameText(" 掃除 ");
            // The name is now given but the command is blanks, so the second OK warns about the
            // command.
            form.ExecCommandText("  ");
        }),
        Press(form, IDOK),
        afterWarning(2, [&form] { form.ExecCommandText("clean.exe"); }),
        Press(form, IDOK),
    });
    CHECK(form.ShowWindow());
    CHECK(script.Done());
    CHECK(form.Warnings == std::vector<std::string>{"タスク名が指定されていません。", "実行コマンドが指定されていません。"});
    CHECK(openWhenWarned == std::vector<bool>{true, true});
    // The accepted name keeps its surrounding blanks; the check for an empty name does not change
    // the text.
    CHECK(form.TaskNameText() == " 掃除 ");
}

TEST_CASE("custom task dialog: the warning is a message box titled with the dialog's caption; focus comes back") {
    frmCustom form;
    REQUIRE(form.Load(nullptr));
    std::string boxText;
    HWND focusAtFirst = nullptr, focusAfterBox = nullptr;
    HWND command = form.Control(frmCustom::IdTxtExecCommand);
    ModalScript script({
        [&] {
            // Waits until the form is active, records where focus starts, then moves focus to the
            // command box.
            if (!IsWindowVisible(form.Handle()) || GetActiveWindow() != form.Handle()) return false;
            focusAtFirst = GetFocus();
            SetFocus(command);
            return true;
        },
        Press(form, IDOK),
        [&boxText] {
            // The warning box has the standard dialog class and the form's caption; its text is
            // read and the box is closed.
            HWND box = FindShown(L"#32770", "カスタムタスクの設定");
            if (!box) return false;
            boxText = GetWindowTextUtf8(GetDlgItem(box, 0xFFFF));
            PostClick(box, IDOK);
            return true;
        },
        [&] {
            // Waits until the box is gone and the form is active again before reading the focus.
            if (FindShown(L"#32770", "カスタムタスクの設定") || GetActiveWindow() != form.Handle()) return false;
            focusAfterBox = GetFocus();
            return true;
        },
        Press(form, IDCANCEL),
    });
    CHECK_FALSE(form.ShowWindow());
    CHECK(script.Done());
    CHECK(boxText == "タスク名が指定されていません。");
    CHECK(focusAtFirst == form.Control(frmCustom::IdTxtTaskName));  // the first tab stop
    CHECK(focusAfterBox == command);                                // where it was before the box
}

TEST_CASE("custom task dialog: browsing puts the chosen program, quoted, in place of the command") {
    // The path has no space, yet the check below expects it quoted all the same.
    const std::string program = MakeTempFolder() + "\\a.exe";  // no space in the path
    WriteFileBytes(program, "MZ");
    frmCustom form;
    REQUIRE(form.Load(nullptr));
    form.ExecCommandText("old.exe /arg");
    auto browser = [] { return FindShown(L"#32770", "ファイルの選択"); };
    SUBCASE("a file chosen") {
        std::string filter;
        ModalScript script({
            Press(form, frmCustom::IdCmdBrowse),
            [&] {
                HWND dialog = browser();
                if (!dialog) return false;
                wchar_t item[64] = L"";
                // Reads the first entry of the file-type list to check the filter's description.
                SendMessageW(GetDlgItem(dialog, 0x470), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
                filter = dt::Narrow(item);
                HWND name = GetDlgItem(dialog, 0x47c);  // the file name box
                if (!name) name = GetDlgItem(dialog, 0x480);
                SetWindowTextUtf8(name, program);
                PostClick(dialog, IDOK);
                return true;
            },
            [&] { return !browser(); },
            Press(form, IDCANCEL),
        });
        form.ShowWindow();
        CHECK(script.Done());
        CHECK(filter == "実行ファイル(*.exe)");
        // The chosen file replaces the whole old command, arguments included.
        CHECK(form.ExecCommandText() == "\"" + program + "\"");
    }
    SUBCASE("cancelled") {
        ModalScript script({
            Press(form, frmCustom::IdCmdBrowse),
            [&] {
                HWND dialog = browser();
                if (!dialog) return false;
                PostClick(dialog, IDCANCEL);
                return true;
            },
            [&] { return !browser(); },
            Press(form, IDCANCEL),
        });
        form.ShowWindow();
        CHECK(script.Done());
        // Cancelling the browser leaves the command as it was.
        CHECK(form.ExecCommandText() == "old.exe /arg");
    }
}

TEST_CASE("custom task: the settings dialog shows the slot and OK copies the texts back unchanged") {
    CustomFixture f;
    // Slot 1 is stored with a name and a command, so the dialog has values to show.
    WriteFileBytes(f.ini, Section(1, "True", "False", "0", kCleanSjis, "clean.exe"));
    dt::LoadCustomTasks(f.folder);
    REQUIRE(dt::CustomTaskUpper() == 8);
    dt::clsCustom& slot = *dt::CustomTasks[0];
    std::string shownName, shownCommand;
    auto edit = [&shownName, &shownCommand](int closeWith) -> ModalScript::Step {
        return [&shownName, &shownCommand, closeWith] {
            HWND form = ShownForm();
            if (!form) return false;
            shownName = GetWindowTextUtf8(GetDlgItem(form, frmCustom::IdTxtTaskName));
            shownCommand = GetWindowTextUtf8(GetDlgItem(form, frmCustom::IdTxtExecCommand));
            SetWindowTextUtf8(GetDlgItem(form, frmCustom::IdTxtTaskName), " 夜間 ");
            SetWindowTextUtf8(GetDlgItem(form, frmCustom::IdTxtExecCommand), "\"C:\\Tools\\a.exe\" /x ");
            PostClick(form, closeWith);
            return true;
        };
    };
    SUBCASE("OK") {
        ModalScript script({edit(IDOK)});
        slot.ShowSetting();
        CHECK(script.Done());
        CHECK(shownName == "掃除");
        CHECK(shownCommand == "clean.exe");
        // Text set in the dialog comes back exactly as entered, blanks and quotes included.
        CHECK(slot.TaskName() == " 夜間 ");
        CHECK(slot.CommandLine() == "\"C:\\Tools\\a.exe\" /x ");
        // Unloaded: the next call starts from a fresh dialog.
        CHECK(FindWindowW(L"DusktenderForm", dt::Widen("カスタムタスクの設定").c_str()) == nullptr);
    }
    SUBCASE("Cancel") {
        ModalScript script({edit(IDCANCEL)});
        slot.ShowSetting();
        CHECK(script.Done());
        // Cancel leaves the slot's values as loaded.
        CHECK(slot.TaskName() == "掃除");
        CHECK(slot.CommandLine() == "clean.exe");
    }
}

TEST_CASE("custom task: Run starts its command line and waits for it to end") {
    CustomFixture f;
    dt::LoadCustomTasks(f.folder);
    REQUIRE(dt::CustomTaskUpper() == 8);
    dt::clsCustom& slot = *dt::CustomTasks[0];
    const std::string mark = f.folder + "\\ran.txt";
    // The mark is written only after a pause, so a Run that did not wait
    // would return before it exists.
    slot.CommandLine("cmd.exe /c ping -n 2 127.0.0.1 >nul & echo ran>\"" + mark + "\"");
    dttest::WallClockRun run;
    slot.Run(run);
    CHECK(ReadFileBytes(mark) == "ran\r\n");
}

TEST_CASE("custom task: its start and its failures are logged as a built-in tool's, its outcome reported") {
    CustomFixture f;
    dt::LoadCustomTasks(f.folder);
    REQUIRE(dt::CustomTaskUpper() == 8);
    dt::clsCustom& slot = *dt::CustomTasks[0];
    LogCapture log;
    struct Case {
        std::string command;
        std::vector<std::string> lines;
        dt::TaskOutcome outcome;
    };
    // The quoted path names a program that does not exist, so starting it fails with system error
    // 2.
    const std::string missing = "\"" + f.folder + "\\no such tool.exe\" /q";
    const Case cases[] = {
        {missing, {"起動:" + missing, "起動できませんでした(エラー2):" + missing}, {dt::TaskOutcome::StartFailed, 2}},
        {"cmd.exe /c exit 4", {"起動:cmd.exe /c exit 4", "エラーで終了しました(終了コード4):cmd.exe /c exit 4"},
         {dt::TaskOutcome::ErrorExit, 4}},
        {"cmd.exe /c exit 0", {"起動:cmd.exe /c exit 0"}, {dt::TaskOutcome::Success, 0}},
        {"", {}, {dt::TaskOutcome::Ended, 0}},  // a slot without a command line runs nothing
    };
    for (const Case& c : cases) {
        CAPTURE(c.command);
        slot.CommandLine(c.command);
        // The log is cleared for each case, so each case's lines are compared on their own.
        log.Lines.clear();
        dttest::WallClockRun run;
        const dt::TaskOutcome reported = slot.Run(run);
        CHECK(log.Lines == c.lines);
        CHECK(reported.What == c.outcome.What);
        CHECK(reported.Code == c.outcome.Code);
    }
}

TEST_CASE("text the ANSI code page cannot hold exactly: neither '?' nor a look-alike, each character once") {
    // Which characters count as lost depends on the ANSI code page; these cases assume the
    // Japanese one.
    REQUIRE(GetACP() == 932);
    struct Case {
        const char* text;
        const char* lost;
    };
    const Case cases[] = {
        {"backup.exe /all", ""},
        {"夜間バックアップ ①～ｶﾅ", ""},
        {"café.exe", "é"},            // best fit: e
        {"C:\\¥tools\\a.exe", "¥"},  // best fit: the backslash itself
        {"☃ and ☃ again", "☃"},      // no fit: '?'
        {"😀.exe", "😀"},             // beyond the first plane
        {"é☃é", "é☃"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        CHECK(dt::CharsNotInAnsi(c.text) == c.lost);
    }
}

TEST_CASE("custom task: a name or command the file cannot keep is refused at OK, the dialog stays, the file as it was") {
    CustomFixture f;
    const auto system = std::make_shared<FakeSystem>();
    const dt::Seam<dt::SystemActions>::ScopedOverride systemSeam(dt::SystemActionsSeam, system);
    const std::string stored = Section(1, "True", "False", "0", kCleanSjis, "clean.exe");
    WriteFileBytes(f.ini, stored);
    dt::LoadCustomTasks(f.folder);
    REQUIRE(dt::CustomTaskUpper() == 8);
    const std::string before = ReadFileBytes(f.ini);
    dt::clsCustom& slot = *dt::CustomTasks[0];
    bool openAfterWarning = false;
    ModalScript script({
        [] {
            HWND form = ShownForm();
            if (!form) return false;
            // Both fields hold characters the code page cannot keep; é appears in both, yet the
            // message lists it once, ahead of ☃.
            SetWindowTextUtf8(GetDlgItem(form, frmCustom::IdTxtTaskName), "Café");
            SetWindowTextUtf8(GetDlgItem(form, frmCustom::IdTxtExecCommand), "snow☃.exe /é");
            PostClick(form, IDOK);
            return true;
        },
        [&] {
            // Waits for the refusal message, checks the dialog is still shown, then cancels it.
            if (system->Messages.empty()) return false;
            openAfterWarning = ShownForm() != nullptr;
            PostClick(ShownForm(), IDCANCEL);
            return true;
        },
    });
    slot.ShowSetting();
    CHECK(script.Done());
    CHECK(system->Messages == std::vector<std::string>{"次の文字はこのコンピュータの文字コードで保存できません:é☃"});
    CHECK(openAfterWarning);
    // The refused OK changed nothing: neither the slot nor the file.
    CHECK(slot.TaskName() == "掃除");
    CHECK(slot.CommandLine() == "clean.exe");
    CHECK(ReadFileBytes(f.ini) == before);
}

TEST_CASE("custom tasks: storing the list before a run writes only what changed") {
    CustomFixture f;
    auto ini = std::make_shared<RefusingIniFile>();
    const auto iniSeam = dt::CustomIniSeam.Override(ini);
    // The empty file makes the load write every slot back whole, before any key is refused.
    dt::LoadCustomTasks(f.folder);  // an empty file: every slot written back whole
    REQUIRE(dt::CustomTaskUpper() == 8);
    // With all five keys refused, any write attempt at all fails and shows up in the log.
    ini->Refused = {"Usual", "RunEnabled", "ListIndex", "TaskName", "CommandLine"};  // any write shows
    // Created after the load, so the load's own writes are not captured.
    LogCapture log;
    for (const auto& slot : dt::CustomTasks) slot->PrivateSaveSetting();
    // No line means no write was attempted: unchanged slots write nothing.
    CHECK(log.Lines.empty());  // nothing changed, nothing written
    dt::CustomTasks[4]->RunEnabled(true);
    dt::CustomTasks[4]->PrivateSaveSetting();
    // Changing one slot's RunEnabled makes its save attempt a write, which the refusal turns into
    // one log line.
    CHECK(log.Lines.size() == 1);  // the one changed key was tried
}
