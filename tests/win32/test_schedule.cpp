/*
 * Exercises the schedule dialog against a fake scheduler that each fixture swaps in through the
 * NightScheduler seam. Each test loads the main window, sets what the fake holds or how it fails,
 * then opens the dialog from the menu. A ModalScript drives the dialog from inside its modal loop.
 * Results are read back from the fake's ordered call list and held job, from the fixture's system
 * message boxes, and from log lines that start with the schedule prefix. The last test checks that
 * the time-limit and finish-countdown dialogs rewrite the maximum run time of a job that is
 * already held.
 */
#include <doctest/doctest.h>

#include <optional>
#include <string>
#include <vector>

#include "FakeNightScheduler.h"
#include "MainWindowFixture.h"
#include "ModalScript.h"
#include "common/NightSchedules.h"
#include "app/NightScheduler.h"
#include "app/frmFinish.h"
#include "app/frmSchedule.h"
#include "app/frmTimeLimit.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemErrorText.h"
#include "platform/TextConv.h"

using namespace dttest;
using dt::frmSchedule;
using dt::GetWindowTextUtf8;
using dt::NightSchedule;
using dt::ScheduledJob;
using dt::SetWindowTextUtf8;

namespace {

// The dialog's caption. It is used both to find the dialog among shown DusktenderForm windows and
// to count message boxes titled with it.
const char* const kCaption = "スケジュール設定";
// The error the fake returns from a read in the refusal test. Its system text is expected in both
// the message box and the log line.
constexpr uint32_t kServiceNotRunning = 0x80041315;

// Each instance makes a fresh fake and overrides the seam only for its own lifetime. A fixture
// built inside a loop iteration therefore starts with no calls and no held job.
struct ScheduleFixture : MainFixture {
    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    // Declared after scheduler, so the fake already exists when the override is constructed from
    // it.
    dt::Seam<dt::NightScheduler>::ScopedOverride schedulerSeam{dt::NightSchedulerSeam, scheduler};
};

// Returns null once the dialog has closed. The tests use this to assert that it is gone, or still
// open while a refusal is shown.
HWND ShownDialog() { return FindShown(L"DusktenderForm", kCaption); }

// A click on a check box, as the mouse gives it.
void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
// Compares against BST_CHECKED, so an indeterminate state would count as unticked.
bool Ticked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
// Sets the edit's whole text in one call instead of keystroke by keystroke.
void Type(HWND dialog, int id, const char* text) { SetWindowTextUtf8(GetDlgItem(dialog, id), text); }

// What the dialog shows, in the order of its controls.
std::string Shown(HWND dialog) {
    // The text is built like this: enabled at 22:30 on days 1, 3 and 5 with wake gives "on 22:30
    // 月水金 wake". With no day ticked and every day off, only a trailing space follows the time, as
    // in "off 3:00 ".
    std::string shown = Ticked(dialog, frmSchedule::IdChkEnabled) ? "on " : "off ";
    shown += GetWindowTextUtf8(GetDlgItem(dialog, frmSchedule::IdTxtHour)) + ":" +
             GetWindowTextUtf8(GetDlgItem(dialog, frmSchedule::IdTxtMinute));
    shown += Ticked(dialog, frmSchedule::IdChkEveryDay) ? " 毎日 " : " ";
    // The day check boxes have consecutive ids starting at IdChkDay0, and each one is paired with
    // kDayNames at the same index.
    for (int day = 0; day < dt::kDaysInWeek; ++day)
        if (Ticked(dialog, frmSchedule::IdChkDay0 + day)) shown += dt::kDayNames[day];
    if (Ticked(dialog, frmSchedule::IdChkWake)) shown += " wake";
    return shown;
}

// The log's schedule lines: loading the main window logs lines of its own.
std::vector<std::string> ScheduleLines(const MainFixture& f) {
    std::vector<std::string> lines;
    for (const std::string& line : f.log.Lines)
        if (line.rfind("スケジュール", 0) == 0) lines.push_back(line);
    return lines;
}

}  // namespace

// Table-driven test. Each case starts from a fresh fixture, records what the dialog shows on
// opening, applies its changes, presses OK, and compares calls, kept job and log.
TEST_CASE("schedule dialog: opens on what the scheduler holds; OK registers, changes or removes the job, logged") {
    // Held in a folder other than the program's. The changed case expects ProgramFolder in the
    // kept job, so OK rewrites the folder as well as the time.
    const ScheduledJob held = dt::JobForSchedule(Weekly(22, 30, {1, 3, 5}, true), "C:\\Old");
    const NightSchedule daily = EveryDay(3, 0);
    // held is the fake's job before opening. calls is the exact ordered sequence the fake records.
    // kept is the job held afterwards, and log is the expected schedule lines.
    struct Case {
        const char* what;
        std::optional<ScheduledJob> held;
        const char* shown;
        std::function<void(HWND)> change;
        std::vector<std::string> calls;
        std::optional<ScheduledJob> kept;
        std::vector<std::string> log;
    };
    // With nothing held, the dialog opens switched off at 3:00 with no day ticked.
    const Case cases[] = {
        {"a new weekly job",
         std::nullopt,
         "off 3:00 ",
         [](HWND d) {
             Click(d, frmSchedule::IdChkEnabled);
             Type(d, frmSchedule::IdTxtHour, "22");
             Type(d, frmSchedule::IdTxtMinute, "30");
             for (int day : {1, 3, 5}) Click(d, frmSchedule::IdChkDay0 + day);
             Click(d, frmSchedule::IdChkWake);
         },
         {"read", "write"},
         dt::JobForSchedule(Weekly(22, 30, {1, 3, 5}, true), dt::ProgramFolder()),
         {"スケジュール登録:月水金 22:30", "スケジュールの登録先:タスク スケジューラ 1.0"}},
        {"changed to every day, typed in full-width digits",
         held,
         "on 22:30 月水金 wake",
         [](HWND d) {
             Click(d, frmSchedule::IdChkEveryDay);
             Click(d, frmSchedule::IdChkWake);
             // Full-width digits in hour and minute must be read as 3 and 0, because the kept job
             // is the every-day 3:00 schedule.
             Type(d, frmSchedule::IdTxtHour, "３");
             Type(d, frmSchedule::IdTxtMinute, "０");
         },
         {"read", "write"},
         dt::JobForSchedule(daily, dt::ProgramFolder()),
         {"スケジュール登録:毎日 03:00", "スケジュールの登録先:タスク スケジューラ 1.0"}},
        {"switched off: removed", held, "on 22:30 月水金 wake", [](HWND d) { Click(d, frmSchedule::IdChkEnabled); },
         {"read", "remove"}, std::nullopt, {"スケジュール削除"}},
        {"left off: nothing to remove", std::nullopt, "off 3:00 ", [](HWND) {}, {"read"}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        const std::string what = c.what;
        CAPTURE(what);
        ScheduleFixture f;
        dt::frmMain& main = f.Load();
        // Set after Load. The single read in every expected call list happens when the menu opens
        // the dialog, so this is the value the dialog shows.
        f.scheduler->Held = c.held;
        std::string shown;
        bool modal = false;
        // The step runs once the dialog is visible. It snapshots the display, and uses the main
        // window being disabled as proof that the dialog is modal, before any change is made.
        ModalScript script({ActIn(L"DusktenderForm", kCaption, [&](HWND dialog) {
            shown = Shown(dialog);
            modal = !IsWindowEnabled(main.Handle());
            c.change(dialog);
            // Posted, not sent, so the OK is handled by the dialog's own message loop after the
            // step returns.
            PostClick(dialog, IDOK);
        })});
        // Blocks until the modal dialog ends. The script acts from within that loop.
        f.Menu(dt::frmMain::IdMnuSchedule);
        CHECK(script.Done());
        CHECK(shown == c.shown);
        CHECK(modal);
        CHECK(f.scheduler->Calls == c.calls);
        CHECK(f.scheduler->Held == c.kept);
        CHECK(ScheduleLines(f) == c.log);
        // A successful save shows no message box.
        CHECK(f.system->Messages.empty());
        CHECK(ShownDialog() == nullptr);
    }
}

// Three snapshots are taken: at opening while off, after ticking enabled, and after ticking every
// day. Only the day boxes grey again under every day.
TEST_CASE("schedule dialog: times and days are greyed while off, the days while every day is ticked") {
    ScheduleFixture f;
    f.Load();
    std::vector<bool> hour, days, wake;
    auto look = [&](HWND d) {
        hour.push_back(Enabled(d, frmSchedule::IdTxtHour));
        // Day index 3 stands in for all seven day boxes.
        days.push_back(Enabled(d, frmSchedule::IdChkDay0 + 3));
        wake.push_back(Enabled(d, frmSchedule::IdChkWake));
    };
    ModalScript script({ActIn(L"DusktenderForm", kCaption, [&](HWND d) {
        look(d);
        Click(d, frmSchedule::IdChkEnabled);
        look(d);
        Click(d, frmSchedule::IdChkEveryDay);
        look(d);
        // Cancel, so this test writes nothing.
        PostClick(d, IDCANCEL);
    })});
    f.Menu(dt::frmMain::IdMnuSchedule);
    CHECK(script.Done());
    CHECK(hour == std::vector<bool>{false, true, true});
    CHECK(days == std::vector<bool>{false, true, false});
    CHECK(wake == std::vector<bool>{false, true, true});
    // Cancel asks nothing more of the scheduler.
    CHECK(f.scheduler->Calls == std::vector<std::string>{"read"});
    CHECK(ScheduleLines(f).empty());
}

// The first OK fails for having no day. The second fails for hour 24. The third, at 23:59, is
// accepted.
TEST_CASE("schedule dialog: OK with no day or a time out of range is refused; the dialog stays open") {
    ScheduleFixture f;
    f.Load();
    std::vector<bool> openWhileRefused;
    // Runs each time a message box is shown, recording whether the dialog still exists at that
    // moment.
    f.system->OnMessage = [&] { openWhileRefused.push_back(ShownDialog() != nullptr); };
    // Actions alternate with predicates. The script waits for each predicate before taking the
    // next action, so each retry begins only after the previous refusal's message has appeared
    // with the dialog still up.
    ModalScript script({
        ActIn(L"DusktenderForm", kCaption,
              [](HWND d) {
                  Click(d, frmSchedule::IdChkEnabled);
                  PostClick(d, IDOK);
              }),
        [&f] { return f.system->Messages.size() == 1 && ShownDialog(); },
        ActIn(L"DusktenderForm", kCaption,
              [](HWND d) {
                  // Ticking day 0 fixes the first refusal. Hour 24 then triggers the range
                  // refusal.
                  Click(d, frmSchedule::IdChkDay0);
                  Type(d, frmSchedule::IdTxtHour, "24");
                  PostClick(d, IDOK);
              }),
        [&f] { return f.system->Messages.size() == 2 && ShownDialog(); },
        ActIn(L"DusktenderForm", kCaption,
              [](HWND d) {
                  // 23:59 is the upper end of the accepted range. Day 0 is logged as 日.
                  Type(d, frmSchedule::IdTxtHour, "23");
                  Type(d, frmSchedule::IdTxtMinute, "59");
                  PostClick(d, IDOK);
              }),
    });
    f.Menu(dt::frmMain::IdMnuSchedule);
    CHECK(script.Done());
    CHECK(f.system->Messages == std::vector<std::string>{"実行する曜日を 1 つ以上選んでください。",
                                                         "開始時刻は 0 時 0 分から 23 時 59 分の間で指定してください。"});
    CHECK(f.Count(std::string("message ") + kCaption) == 2);
    CHECK(openWhileRefused == std::vector<bool>{true, true});
    // Three OKs but a single write: refused OKs never reach the scheduler.
    CHECK(f.scheduler->Calls == std::vector<std::string>{"read", "write"});
    CHECK(ScheduleLines(f) == std::vector<std::string>{"スケジュール登録:日 23:59", "スケジュールの登録先:タスク スケジューラ 1.0"});
}

// Covers failures of read, write and remove. In each case the message box and log carry the
// system's error text, and the fake's job is unchanged.
TEST_CASE("schedule dialog: a scheduler that refuses is shown with the system's words and logged; nothing changes") {
    const ScheduledJob held = dt::JobForSchedule(Weekly(1, 0, {2}, false), "C:\\Old");
    const std::string notRunning = "タスク スケジューラ サービスが動いていません。 (0x80041315)";
    const std::string denied = dt::SystemErrorText(static_cast<uint32_t>(E_ACCESSDENIED)) + " (0x80070005)";
    struct Case {
        const char* what;
        bool readFails, writeFails, removeFails;
        bool dialogShown;
        std::function<void(HWND)> change;
        std::string message, logLine;
    };
    // A failed read shows no dialog at all. Register and remove failures happen after OK, from the
    // change each case makes.
    const Case cases[] = {
        {"reading", true, false, false, false, nullptr, "スケジュールを読み込めませんでした。\n\n" + notRunning,
         "スケジュール読み込み失敗:" + notRunning},
        {"registering", false, true, false, true, [](HWND d) { Click(d, frmSchedule::IdChkEveryDay); },
         "スケジュールを登録できませんでした。\n\n" + denied, "スケジュール登録失敗:" + denied},
        {"removing", false, false, true, true, [](HWND d) { Click(d, frmSchedule::IdChkEnabled); },
         "スケジュールを削除できませんでした。\n\n" + denied, "スケジュール削除失敗:" + denied},
    };
    for (const Case& c : cases) {
        const std::string what = c.what;
        CAPTURE(what);
        ScheduleFixture f;
        f.Load();
        f.scheduler->Held = held;
        // Only the case's own operation fails. The others keep the fake's default of succeeding.
        if (c.readFails) f.scheduler->ReadError = kServiceNotRunning;
        if (c.writeFails) f.scheduler->WriteError = static_cast<uint32_t>(E_ACCESSDENIED);
        if (c.removeFails) f.scheduler->RemoveError = static_cast<uint32_t>(E_ACCESSDENIED);
        bool dialogShown = false;
        // No step is added when the read fails, because the dialog never appears.
        std::vector<ModalScript::Step> steps;
        if (c.dialogShown)
            steps.push_back(ActIn(L"DusktenderForm", kCaption, [&](HWND d) {
                dialogShown = true;
                c.change(d);
                PostClick(d, IDOK);
            }));
        ModalScript script(steps);
        f.Menu(dt::frmMain::IdMnuSchedule);
        CHECK(script.Done());
        CHECK(dialogShown == c.dialogShown);
        // The expected message is the action's sentence, a blank line, then the error text
        // followed by its code in hex.
        CHECK(f.system->Messages == std::vector<std::string>{c.message});
        CHECK(f.Count(std::string("message ") + kCaption) == 1);
        // One exclamation-icon message box per failure.
        CHECK(f.system->Icons == std::vector<UINT>{MB_ICONEXCLAMATION});
        CHECK(ScheduleLines(f) == std::vector<std::string>{c.logLine});
        CHECK(f.scheduler->Held == held);
    }
}

// The held job was registered with limit 60 and countdown 60. Changing either dialog must rewrite
// only MaxRunMilliseconds, using both current values.
TEST_CASE("schedule: a registered night keeps step with the run's limit and the countdown set in their dialogs") {
    ScheduleFixture f;
    f.store->Write("Dusktender", "Settings", "RunTimeLimit", "60");
    f.store->Write("Dusktender", "Settings", "FinishCountdown", "60");
    const ScheduledJob registered = dt::JobForSchedule(Weekly(2, 0, {1, 3, 5}, true), dt::ProgramFolder(), 60, 60);
    f.scheduler->Held = registered;
    dt::frmMain& main = f.Load();

    ModalScript limit({ActIn(L"DusktenderForm", "タスクの時間制限", [](HWND dialog) {
        SetWindowTextUtf8(GetDlgItem(dialog, dt::frmTimeLimit::IdTxtRunMinutes), "240");
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    })});
    f.Menu(dt::frmMain::IdMnuTaskTimeLimit);
    REQUIRE(limit.Done());
    REQUIRE(f.scheduler->Held);
    CHECK(f.scheduler->Held->MaxRunMilliseconds == dt::ScheduledMaxRunMilliseconds(240, 60));
    // Copy the job and restore the one field expected to change, so the equality proves that every
    // other field kept its value.
    ScheduledJob rest = *f.scheduler->Held;  // nothing else of the night changed
    rest.MaxRunMilliseconds = registered.MaxRunMilliseconds;
    CHECK(rest == registered);

    // Selecting the finish row makes ShowSettings open the finish-action dialog.
    main.TaskList().Select(main.FinishRow());
    ModalScript countdown({ActIn(L"DusktenderForm", "終了動作の設定", [](HWND dialog) {
        SetWindowTextUtf8(GetDlgItem(dialog, dt::frmFinish::IdTxtCountdown), "3600");
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    })});
    main.ShowSettings();
    REQUIRE(countdown.Done());
    CHECK(f.scheduler->Held->MaxRunMilliseconds == dt::ScheduledMaxRunMilliseconds(240, 3600));
    // Each rewrite logs one line naming the new maximum.
    CHECK(ScheduleLines(f) == std::vector<std::string>{dt::MaxRunTimeUpdatedLine(dt::ScheduledMaxRunMilliseconds(240, 60)),
                                                       dt::MaxRunTimeUpdatedLine(dt::ScheduledMaxRunMilliseconds(240, 3600))});

    // No night registered: nothing is written.
    f.scheduler->Held.reset();
    f.scheduler->Calls.clear();
    ModalScript again({ActIn(L"DusktenderForm", "タスクの時間制限", [](HWND dialog) {
        SetWindowTextUtf8(GetDlgItem(dialog, dt::frmTimeLimit::IdTxtRunMinutes), "30");
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    })});
    f.Menu(dt::frmMain::IdMnuTaskTimeLimit);
    REQUIRE(again.Done());
    // With nothing held, saving a new limit only reads.
    CHECK(f.scheduler->Calls == std::vector<std::string>{"read"});
}
