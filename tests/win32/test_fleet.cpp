// A computer among many: the run's events in the event log (through the
// writer's seam, and the message table compiled into the program), the
// record delivered to ReportFolder or kept owed, and StartSpread's wait.
#include <doctest/doctest.h>

#include <algorithm>

#include "MainWindowFixture.h"
#include "app/NightEventLog.h"
#include "app/RecordDelivery.h"
#include "app/StartSpreadRules.h"
#include "app/SummaryRules.h"
#include "app/frmLog.h"
#include "core/StartupValues.h"
#include "platform/SharedFile.h"
#include "platform/TextConv.h"

using namespace dttest;
using dt::frmMain;
using dt::NightEventType;

namespace {

// Stands in for the event log writer behind the seam. It keeps every reported event in arrival
// order, so a test can compare a whole night's sequence with one == against the expected list.
struct RecordingEventLog : dt::EventLogWriter {
    std::vector<dt::NightLogEvent> Events;
    void Report(const dt::NightLogEvent& event) override { Events.push_back(event); }
};

// Reads message id from the running executable's own message table in the given language. Because
// of FORMAT_MESSAGE_ARGUMENT_ARRAY, args is read as an array of pointer-sized values rather than a
// real va_list, which is why the cast is there. The single insert fills %1.
std::string MessageText(DWORD id, LANGID language, const wchar_t* insert) {
    DWORD_PTR args[] = {reinterpret_cast<DWORD_PTR>(insert)};
    wchar_t text[512] = L"";
    // On failure FormatMessageW returns 0, so the result is an empty string and the comparison
    // fails visibly. The 512-character buffer bounds the longest message text.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ARGUMENT_ARRAY, GetModuleHandleW(nullptr), id,
                       language, text, 512, reinterpret_cast<va_list*>(args));
    // The string is built from the returned length rather than the terminator. Any trailing CR and
    // LF is then stripped, so the text compares with expected strings that have no line break.
    std::string result = dt::Narrow(std::wstring(text, length));
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
    return result;
}

// Returns the first line that begins with start, or an empty string when none does. A later find()
// on that empty string then fails the REQUIRE instead of crashing.
std::string LineStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& line : lines)
        if (line.compare(0, start.size(), start) == 0) return line;
    return {};
}

// True whenever the attributes can be read, so a folder counts as well as a file.
bool FileThere(const std::string& path) { return GetFileAttributesW(dt::Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

// Each event id is checked in both languages with one insert. An id missing from a language fails
// as an empty string.
TEST_CASE("the event log's message table: every event's text in Japanese and in English") {
    const LANGID japanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
    const LANGID english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    CHECK(MessageText(dt::EventRunStarted, japanese, L"3") == "Dusktender の実行を開始しました(タスク 3 件)。");
    CHECK(MessageText(dt::EventRunStarted, english, L"3") == "Dusktender started a run (3 tasks).");
    CHECK(MessageText(dt::EventTaskNotNormal, japanese, L"結果:B:中止(0分0秒)") ==
          "正常に終了しなかったタスクがあります。結果:B:中止(0分0秒)");
    CHECK(MessageText(dt::EventTaskNotNormal, english, L"x") == "A task did not end normally. x");
    CHECK(MessageText(dt::EventRunEnded, japanese, L"2 件中 2 件正常終了") ==
          "Dusktender の実行が終わりました。2 件中 2 件正常終了");
    CHECK(MessageText(dt::EventRunEnded, english, L"y") == "Dusktender's run ended. y");
}

TEST_CASE("the events of a night through the writer's seam: its start, the task that failed, its end") {
    MainFixture f;
    auto events = std::make_shared<RecordingEventLog>();
    // The override lasts only for this scope, so later tests get the writer that was there before.
    dt::Seam<dt::EventLogWriter>::ScopedOverride seam{dt::EventLogWriterSeam, events};
    f.Add("A", true, 0, true);
    FakeTask& b = f.Add("B", true, 1, true);
    // B fails with exit code 3, so the night ends with one task not normal. This yields an Error
    // event for B and a Warning rather than Information for the run's end.
    b.Outcome = {dt::TaskOutcome::ErrorExit, 3};
    f.Load();
    f.Click(frmMain::IdCmdRun);
    const std::string failed = LineStartingWith(f.log.Lines, "結果:B:");
    REQUIRE(failed.find("エラー終了(終了コード3)") != std::string::npos);
    // The Error event's single insert is B's own 結果 line from the run log, taken whole.
    CHECK(events->Events == std::vector<dt::NightLogEvent>{
                                {dt::EventRunStarted, NightEventType::Information, {"2"}},
                                {dt::EventTaskNotNormal, NightEventType::Error, {failed}},
                                {dt::EventRunEnded, NightEventType::Warning, {"2 件中 1 件正常終了、1 件エラー終了"}},
                            });

    // The next night in the same window, every task ending normally.
    events->Events.clear();
    // A second run in the same window with every task succeeding brings no Error event, and the
    // run's end drops back to Information.
    b.Outcome = {dt::TaskOutcome::Success, 0};
    f.Click(frmMain::IdCmdRun);
    CHECK(events->Events == std::vector<dt::NightLogEvent>{
                                {dt::EventRunStarted, NightEventType::Information, {"2"}},
                                {dt::EventRunEnded, NightEventType::Information, {"2 件中 2 件正常終了"}},
                            });
}

TEST_CASE("ReportFolder: the record copied after the run; owed while the folder is missing, delivered at the next start") {
    MainFixture f;
    dt::frmLog log;
    REQUIRE(log.Load());
    // A fresh folder serves as LocalAppData. The record, its .owed marker beside it, and the
    // share's copy named after this computer are all derived from it.
    const std::string appData = MakeTempFolder();
    f.system->LocalAppData = appData;
    f.beginRunRecord = [&log] { return dt::BeginLastRunLog(log); };
    const std::string record = appData + "\\Dusktender\\LastRun.log";
    const std::string owed = record + ".owed";
    const std::string share = appData + "\\share";
    const std::string delivered = share + "\\" + dt::RecordFileName(dt::ComputerName());
    // The delivered file's name comes from the computer name, so an empty name would make every
    // path below meaningless.
    REQUIRE_FALSE(dt::ComputerName().empty());
    f.store->Write("Dusktender", "Settings", "ReportFolder", share);
    f.store->Write("Dusktender", "Settings", "ScreenSaverOff", "False");
    FakeTask& a = f.Add("A", true, 0, true);
    f.Load();
    // A line of the log window, without its time stamp.
    const auto logged = [&log](const std::string& start) {
        for (const std::string& line : log.Lines().Lines())
            if (line.size() > 20 && line.compare(20, start.size(), start) == 0) return true;
        return false;
    };

    // The folder is not there: the record stays owed, said once.
    f.Click(frmMain::IdCmdRun);
    CHECK(FileThere(owed));
    CHECK_FALSE(FileThere(delivered));
    // Only the text up to the "(" after the path is compared; what follows it is not checked.
    CHECK(logged("実行の記録を報告フォルダーに置けません(次の起動時と実行後に再び試みます):" + delivered + "("));

    // The next start finds the folder.
    REQUIRE(CreateDirectoryW(dt::Widen(share).c_str(), nullptr));
    // Stands in for the next start: with the folder now present, the owed record is delivered.
    dt::DeliverOwedRecord();
    // The record as it stood (the line saying so comes after it).
    const std::string first = ReadFileBytes(delivered);
    CHECK(first.find(dt::ToAnsi("結果:A:")) != std::string::npos);
    CHECK(ReadFileBytes(record).compare(0, first.size(), first) == 0);
    CHECK_FALSE(FileThere(owed));
    CHECK_FALSE(FileThere(delivered + ".tmp"));
    CHECK(logged(dt::OwedRecordDeliveredLine(delivered)));

    // A run with the folder there: its own record, at once.
    a.Outcome = {dt::TaskOutcome::ErrorExit, 7};
    // With the share present and nothing owed, this run's record goes straight to the share and
    // replaces the previous copy.
    f.Click(frmMain::IdCmdRun);
    const std::string copy = dt::FromAnsi(ReadFileBytes(delivered));
    CHECK(copy.find("結果:A:エラー終了(終了コード7)") != std::string::npos);
    CHECK(dt::FromAnsi(ReadFileBytes(record)).compare(0, copy.size(), copy) == 0);
    CHECK_FALSE(FileThere(owed));

    // Nothing owed, nothing copied at start-up.
    DeleteFileW(dt::Widen(delivered).c_str());
    // No .owed marker is present, so start-up delivery copies nothing and the deleted file stays
    // absent.
    dt::DeliverOwedRecord();
    CHECK_FALSE(FileThere(delivered));
}

namespace {

// What the timer saw of the window while the night waited, then キャンセル.
frmMain* spreadWindow = nullptr;
// These are globals because a TimerProc gets no user pointer. The timer writes what the window
// showed into them, and the test reads them after Load returns.
std::string spreadStatus, spreadRight;
bool spreadCancelEnabled = false;

// Kills its own timer first, so it acts once even though Load keeps pumping messages. It records
// the status labels and whether キャンセル is enabled, then sends WM_COMMAND with BN_CLICKED and the
// button's handle, as a real click would.
void CALLBACK PressCancelWhileWaiting(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (!spreadWindow) return;
    spreadStatus = dt::GetWindowTextUtf8(spreadWindow->Control(frmMain::IdLblStatus));
    spreadRight = dt::GetWindowTextUtf8(spreadWindow->Control(frmMain::IdLblStatusRight));
    spreadCancelEnabled = IsWindowEnabled(spreadWindow->Control(frmMain::IdCmdCancel)) != FALSE;
    SendMessageW(spreadWindow->Handle(), WM_COMMAND, MAKEWPARAM(frmMain::IdCmdCancel, BN_CLICKED),
                 reinterpret_cast<LPARAM>(spreadWindow->Control(frmMain::IdCmdCancel)));
}

}  // namespace

TEST_CASE("StartSpread: an unattended night waits its computer's offset, counted down; キャンセル ends the wait") {
    MainFixture f;
    f.store->Write("Dusktender", "Settings", "StartSpread", "1440");
    f.store->Write("Dusktender", "Settings", "RunShutdown", "False");
    FakeTask& a = f.Add("A", true, 0, true);
    // The offset is derived from the computer name within the 1440 setting, so the expected log
    // line can be rebuilt here.
    const uint32_t offset = dt::StartSpreadSeconds(dt::ComputerName(), 1440);
    REQUIRE(offset > 60);  // long enough that the wait is still on when the timer comes
    // Marks the night as unattended, so Load(true) starts the run itself and the spread wait
    // applies.
    dt::AutoRun = true;
    spreadWindow = nullptr;
    spreadStatus.clear();
    // A thread timer with no window fires only while this thread pumps messages, which happens
    // inside Load's wait.
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, PressCancelWhileWaiting);
    // The window is built directly with no-op callbacks rather than through f.Load, because the
    // test needs Load(true) called between setting the timer and clearing spreadWindow.
    f.main = std::make_unique<frmMain>([] {}, [](bool) {}, [] { return std::optional<std::string>(); });
    spreadWindow = f.main.get();
    const DWORD start = GetTickCount();
    REQUIRE(f.main->Load(true));
    // The timer is also killed here in case Load returned before it fired, so it cannot touch a
    // later test.
    KillTimer(nullptr, timer);
    spreadWindow = nullptr;
    // Returning well before any offset over 60 seconds would elapse shows that キャンセル ended the
    // wait.
    CHECK(GetTickCount() - start < 30000);
    CHECK(std::find(f.log.Lines.begin(), f.log.Lines.end(), dt::StartSpreadLine(offset, 1440)) != f.log.Lines.end());
    // The status label shows the head of the wait line. The remaining time goes to the right
    // label, which starts with "あと ".
    CHECK(spreadStatus == dt::StartWaitStatusLine(0).Head);
    CHECK(spreadRight.rfind("あと ", 0) == 0);
    CHECK(spreadCancelEnabled);
    // A cancelled wait never runs the task: A is logged as 中止 with zero time, and the night's exit
    // code is ExitStopped.
    CHECK(a.Runs == 0);
    CHECK(std::find(f.log.Lines.begin(), f.log.Lines.end(), "結果:A:中止(0分0秒)") != f.log.Lines.end());
    CHECK(f.main->Night().ExitCode() == dt::ExitStopped);

    // A night the user starts waits for nobody.
    f.log.Lines.clear();
    a.Outcome = {dt::TaskOutcome::Success, 0};
    // A night started by the button skips the spread wait, so A runs and no spread line is logged.
    f.Click(frmMain::IdCmdRun);
    CHECK(a.Runs == 1);
    CHECK(std::find(f.log.Lines.begin(), f.log.Lines.end(), dt::StartSpreadLine(offset, 1440)) == f.log.Lines.end());
}
