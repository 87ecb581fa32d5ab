/*
 * Tests the second task-scheduler interface. The NightScheduler seam holds a night built over a
 * fake first-interface scheduler (jobs1), a fake task service that stores task XML by name, and a
 * fake elevation. Elevation requests the fake accepts are parsed and run in-process against a
 * second night, `direct`. The tests check registered XML byte for byte against a golden file, and
 * confirm that an old job is shown and then replaced. They also cover a limited user's save going
 * through elevation, and a run-limit change editing only the execution time limit of stored XML.
 * Last, they check that /EXPORTTASK writes UTF-16 with a byte order mark and returns a distinct
 * code for each failure.
 */
#include <doctest/doctest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FakeNightScheduler.h"
#include "MainWindowFixture.h"
#include "ModalScript.h"
#include "common/NightSchedules.h"
#include "app/ScheduleTaskCommand.h"
#include "app/TaskOptionRules.h"
#include "app/TaskXmlRules.h"
#include "app/frmSchedule.h"
#include "app/frmTimeLimit.h"
#include "platform/ProgramFolder.h"
#include "platform/TextConv.h"

using namespace dttest;
using dt::frmSchedule;
using dt::ScheduledJob;

namespace {

// The dialog's caption, used to find it and wait for it.
const char* const kCaption = "スケジュール設定";

// Local date as year-month-day with zero-padded month and day. It matches the start boundary
// written into the registered XML.
std::string Today() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return std::to_string(now.wYear) + "-" + dt::TwoDigitText(now.wMonth) + "-" + dt::TwoDigitText(now.wDay);
}

// The next search starts past the inserted text, so a replacement that contains the searched text
// cannot loop. For example, turning "&" into "&amp;" resumes after the new "&amp;".
std::string ReplacedAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// DT_TASK_GOLDEN is a path supplied by the build. Reading in binary keeps the bytes exact for the
// comparison.
std::string Golden() {
    std::ifstream file(DT_TASK_GOLDEN, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Vista and later: the night as a task of the second interface, an old job
// of the first beside it, a limited user whose elevated copy runs here.
struct Task2Fixture : MainFixture {
    std::shared_ptr<FakeScheduler> jobs1 = std::make_shared<FakeScheduler>();
    // Tasks maps a task name to its XML. The tests read it and seed it directly.
    std::shared_ptr<FakeTaskService> service = std::make_shared<FakeTaskService>();
    std::shared_ptr<FakeElevation> elevation = std::make_shared<FakeElevation>();
    dt::Seam<dt::TaskService2>::ScopedOverride serviceSeam{dt::TaskService2Seam, service};
    dt::Seam<dt::ScheduleElevation>::ScopedOverride elevationSeam{dt::ScheduleElevationSeam, elevation};
    // The dialog uses this night, built with true. The copy's commands run on `direct`, built with
    // false, which the accepted cases show doing the registration itself.
    dt::Seam<dt::NightScheduler>::ScopedOverride schedulerSeam{dt::NightSchedulerSeam,
                                                                dt::MakeTaskService2Night(jobs1, true)};
    // What the elevated copy does with its command line.
    std::shared_ptr<dt::NightScheduler> direct = dt::MakeTaskService2Night(jobs1, false);

    // The fake's Copy stands in for the elevated process. A command line that fails to parse fails
    // the test through REQUIRE. Otherwise RunTaskCommand's result is returned as the copy's
    // result.
    Task2Fixture() {
        elevation->Copy = [this](const std::string& parameters) {
            const auto command = dt::ParseTaskCommand(parameters);
            REQUIRE(command);
            return dt::RunTaskCommand(*command, *direct);
        };
    }
    // The XML of the task named Dusktender, or nullopt if none is stored.
    std::optional<std::string> Registered() const {
        const auto found = service->Tasks.find("Dusktender");
        if (found == service->Tasks.end()) return std::nullopt;
        return found->second;
    }
    // Same starts-with filter as before, keeping only lines that begin with the schedule prefix.
    std::vector<std::string> ScheduleLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : log.Lines)
            if (line.rfind("スケジュール", 0) == 0) lines.push_back(line);
        return lines;
    }
};

void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
void Type(HWND dialog, int id, const char* text) { dt::SetWindowTextUtf8(GetDlgItem(dialog, id), text); }

// Monday, Wednesday and Friday at 22:30, waking the machine: the golden file's night.
void ChooseGoldenNight(HWND d) {
    Click(d, frmSchedule::IdChkEnabled);
    Type(d, frmSchedule::IdTxtHour, "22");
    Type(d, frmSchedule::IdTxtMinute, "30");
    for (int day : {1, 3, 5}) Click(d, frmSchedule::IdChkDay0 + day);
    Click(d, frmSchedule::IdChkWake);
}

HWND ShownDialog() { return FindShown(L"DusktenderForm", kCaption); }

}  // namespace

TEST_CASE("schedule, Vista and later: OK registers the task's XML; an administrator's process does it itself") {
    Task2Fixture f;
    // Not limited, so the night registers directly, and Asked stays empty.
    f.elevation->IsLimited = false;
    f.store->Write("Dusktender", "Settings", "RunTimeLimit", "600");
    f.store->Write("Dusktender", "Settings", "FinishCountdown", "60");
    f.Load();
    ModalScript script({ActIn(L"DusktenderForm", kCaption, [](HWND d) {
        ChooseGoldenNight(d);
        PostClick(d, IDOK);
    })});
    f.Menu(dt::frmMain::IdMnuSchedule);
    CHECK(script.Done());
    REQUIRE(f.Registered());
    // The golden file's task, in this program's folder, from today on.
    const std::string folder = ReplacedAll(dt::ProgramFolder(), "&", "&amp;");
    std::string registered = ReplacedAll(*f.Registered(), folder, "C:\\Tools &amp; Co\\夜間");
    registered = ReplacedAll(registered, "<StartBoundary>" + Today(), "<StartBoundary>2026-12-14");
    CHECK(registered == Golden());
    CHECK(f.elevation->Asked.empty());
    // Registering through the second interface also reads and removes on the first one, even with
    // nothing held there.
    CHECK(f.jobs1->Calls == std::vector<std::string>{"read", "remove"});
    CHECK(f.ScheduleLines() ==
          std::vector<std::string>{"スケジュール登録:月水金 22:30", "スケジュールの登録先:タスク スケジューラ 2.0"});
    CHECK(f.system->Messages.empty());
}

// The old first-interface job is what the dialog shows. Pressing OK unchanged must move it to the
// new task and remove it from the old store.
TEST_CASE("schedule, Vista and later: an old job is shown as it is and replaced by the task at the next OK") {
    Task2Fixture f;
    f.elevation->IsLimited = false;
    f.jobs1->Held = dt::JobForSchedule(Weekly(1, 15, {2}, false), dt::ProgramFolder());
    f.Load();
    std::string hour;
    bool tuesday = false;
    ModalScript script({ActIn(L"DusktenderForm", kCaption, [&](HWND d) {
        hour = dt::GetWindowTextUtf8(GetDlgItem(d, frmSchedule::IdTxtHour));
        tuesday = IsDlgButtonChecked(d, frmSchedule::IdChkDay0 + 2) == BST_CHECKED;
        PostClick(d, IDOK);
    })});
    f.Menu(dt::frmMain::IdMnuSchedule);
    CHECK(script.Done());
    // The hour edit shows no leading zero.
    CHECK(hour == "1");
    CHECK(tuesday);
    CHECK_FALSE(f.jobs1->Held);
    REQUIRE(f.Registered());
    ScheduledJob expected = dt::JobForSchedule(Weekly(1, 15, {2}, false), dt::ProgramFolder());
    // Parsing the registered XML back gives the same job the old store held.
    CHECK(dt::JobOfTaskXml(*f.Registered()) == expected);
    CHECK(f.ScheduleLines() == std::vector<std::string>{"スケジュール登録:火 01:15",
                                                        "スケジュールの登録先:タスク スケジューラ 2.0(1.0 のジョブを置き換えました)"});
}

TEST_CASE("schedule, Vista and later: a limited user's OK carries the shield and registers through an elevated copy") {
    const std::string refused = "管理者の権限がないため、スケジュールを登録できませんでした。";
    // Accept false makes the elevation fake refuse. The refusal's message must appear with the
    // dialog still open, and the script then cancels.
    SUBCASE("refused: the dialog stays open with the reason, nothing registered") {
        Task2Fixture f;
        f.elevation->Accept = false;
        f.Load();
        std::vector<bool> openWhileRefused;
        f.system->OnMessage = [&] { openWhileRefused.push_back(ShownDialog() != nullptr); };
        ModalScript script({
            ActIn(L"DusktenderForm", kCaption,
                  [](HWND d) {
                      ChooseGoldenNight(d);
                      PostClick(d, IDOK);
                  }),
            [&f] { return f.system->Messages.size() == 1 && ShownDialog(); },
            ClickIn(L"DusktenderForm", kCaption, IDCANCEL),
        });
        f.Menu(dt::frmMain::IdMnuSchedule);
        CHECK(script.Done());
        CHECK(f.system->Messages == std::vector<std::string>{refused});
        CHECK(openWhileRefused == std::vector<bool>{true});
        // Exactly one elevation request, the one that was refused.
        CHECK(f.elevation->Asked.size() == 1);
        CHECK_FALSE(f.Registered());
        // The log names the refusal with its code, while the message box shows the shorter refused
        // text.
        CHECK(f.ScheduleLines() ==
              std::vector<std::string>{"スケジュール登録失敗:管理者の権限で実行することが許可されませんでした。 (0x800704C7)"});
    }
    SUBCASE("accepted: the copy registers the night of its own folder and ends; the dialog closes") {
        Task2Fixture f;
        // IsLimited is left at the fake's default, under which OK goes through elevation, as the
        // expected Asked shows.
        f.Load();
        ModalScript script({ActIn(L"DusktenderForm", kCaption, [](HWND d) {
            Click(d, frmSchedule::IdChkEnabled);
            Click(d, frmSchedule::IdChkEveryDay);
            PostClick(d, IDOK);
        })});
        f.Menu(dt::frmMain::IdMnuSchedule);
        CHECK(script.Done());
        const ScheduledJob night = dt::JobForSchedule(EveryDay(3, 0), dt::ProgramFolder());
        // The copy receives exactly the option RegisterTaskOption builds for the chosen night.
        CHECK(f.elevation->Asked == std::vector<std::string>{dt::RegisterTaskOption(night)});
        REQUIRE(f.Registered());
        CHECK(dt::JobOfTaskXml(*f.Registered()) == night);
        CHECK(f.system->Messages.empty());
        CHECK(ShownDialog() == nullptr);
        CHECK(f.ScheduleLines() ==
              std::vector<std::string>{"スケジュール登録:毎日 03:00", "スケジュールの登録先:タスク スケジューラ 2.0"});
    }
    SUBCASE("accepted, the copy's registration refused: shown and logged as a refusal of the scheduler") {
        Task2Fixture f;
        // The copy's registration fails inside the service. Its error code comes back as the
        // copy's result and is reported like a direct scheduler failure.
        f.service->RegisterError = static_cast<uint32_t>(E_ACCESSDENIED);
        f.Load();
        ModalScript script({ActIn(L"DusktenderForm", kCaption, [](HWND d) {
            ChooseGoldenNight(d);
            PostClick(d, IDOK);
        })});
        f.Menu(dt::frmMain::IdMnuSchedule);
        CHECK(script.Done());
        REQUIRE(f.system->Messages.size() == 1);
        CHECK(f.system->Messages[0].rfind("スケジュールを登録できませんでした。", 0) == 0);
        CHECK(f.system->Messages[0].find("(0x80070005)") != std::string::npos);
        CHECK_FALSE(f.Registered());
    }
    SUBCASE("switched off: the copy deletes the task") {
        Task2Fixture f;
        // Seeded as an every-day task so the dialog opens switched on, and unticking enabled means
        // remove.
        f.service->Tasks["Dusktender"] = dt::TaskXml(dt::JobForSchedule(EveryDay(3, 0), dt::ProgramFolder()), "2026-01-01");
        f.Load();
        ModalScript script({ActIn(L"DusktenderForm", kCaption, [](HWND d) {
            Click(d, frmSchedule::IdChkEnabled);
            PostClick(d, IDOK);
        })});
        f.Menu(dt::frmMain::IdMnuSchedule);
        CHECK(script.Done());
        CHECK(f.elevation->Asked == std::vector<std::string>{dt::RemoveTaskOption()});
        CHECK_FALSE(f.Registered());
        CHECK(f.ScheduleLines() == std::vector<std::string>{"スケジュール削除"});
    }
}

TEST_CASE("schedule, Vista and later: the registered task's maximum run time follows the run's limit, the rest as it was") {
    // Run once directly and once through elevation. The stored XML must end up the same either
    // way.
    for (const bool limited : {false, true}) {
        CAPTURE(limited);
        Task2Fixture f;
        f.elevation->IsLimited = limited;
        f.store->Write("Dusktender", "Settings", "RunTimeLimit", "60");
        // Registered, then changed by hand (a condition the dialog does not offer).
        const std::string registered = ReplacedAll(
            dt::TaskXml(dt::JobForSchedule(Weekly(2, 0, {1}, true), dt::ProgramFolder(), 60, 0), "2026-01-01"),
            "<Priority>5</Priority>", "<Priority>5</Priority><RunOnlyIfIdle>true</RunOnlyIfIdle>");
        f.service->Tasks["Dusktender"] = registered;
        f.Load();
        ModalScript limit({ActIn(L"DusktenderForm", "タスクの時間制限", [](HWND dialog) {
            dt::SetWindowTextUtf8(GetDlgItem(dialog, dt::frmTimeLimit::IdTxtRunMinutes), "240");
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        })});
        f.Menu(dt::frmMain::IdMnuTaskTimeLimit);
        REQUIRE(limit.Done());
        const uint32_t maxRun = dt::ScheduledMaxRunMilliseconds(240, 0);
        // The stored task must equal the original text with only its execution time limit
        // replaced.
        CHECK(f.Registered() == dt::WithExecutionTimeLimit(registered, maxRun));
        // Pins the duration text written for a 240-minute limit with no countdown.
        CHECK(f.Registered()->find("<ExecutionTimeLimit>PT4H33M</ExecutionTimeLimit>") != std::string::npos);
        // A limited user sends one TaskLimitOption request, while an administrator makes no
        // request.
        CHECK(f.elevation->Asked ==
              (limited ? std::vector<std::string>{dt::TaskLimitOption(maxRun)} : std::vector<std::string>{}));
        CHECK(f.ScheduleLines() == std::vector<std::string>{dt::MaxRunTimeUpdatedLine(maxRun)});
    }
}

TEST_CASE("/EXPORTTASK: the registered night's XML in UTF-16 with its mark; exit codes for what went wrong") {
    const std::string folder = dt::ProgramFolder() + "\\export-test";
    CreateDirectoryW(dt::Widen(folder).c_str(), nullptr);
    const std::string file = folder + "\\night.xml";
    // Deletes the file first, so output from an earlier call cannot satisfy a later check.
    auto export_ = [&](const std::string& to) {
        DeleteFileW(dt::Widen(file).c_str());
        return dt::RunTaskCommand(*dt::ParseTaskCommand("/EXPORTTASK \"" + to + "\""));
    };
    // Reads raw bytes so the byte order mark and UTF-16 units can be compared exactly.
    auto written = [&] {
        std::ifstream in(dt::Widen(file).c_str(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    Task2Fixture f;
    f.store->Write("Dusktender", "Settings", "RunTimeLimit", "600");
    f.store->Write("Dusktender", "Settings", "FinishCountdown", "60");

    // Nothing is registered on either interface yet, so there is nothing to export and no file is
    // created.
    CHECK(export_(file) == dt::ExportNothingScheduled);
    CHECK(written().empty());

    // An old job, read as the dialog shows it, becomes the task the dialog would register now.
    f.jobs1->Held = dt::JobForSchedule(Weekly(22, 30, {1, 3, 5}, true), "C:\\Elsewhere", 1, 0);
    CHECK(export_(file) == dt::ExportWritten);
    const std::string xml = dt::TaskXml(dt::JobForSchedule(Weekly(22, 30, {1, 3, 5}, true), dt::ProgramFolder(), 600, 60), Today());
    // The byte order mark followed by the XML as UTF-16. The wstring's bytes are compared two per
    // character.
    const std::wstring wide = L"\xFEFF" + dt::Widen(xml);
    CHECK(written() == std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2));
    CHECK(f.elevation->Asked.empty());  // reading needs no administrator

    // An unwritable path and a missing path both give the file-failure code.
    CHECK(export_(folder + "\\missing\\night.xml") == dt::ExportFileFailed);
    CHECK(dt::RunTaskCommand(*dt::ParseTaskCommand("/EXPORTTASK")) == dt::ExportFileFailed);
    // A failing read gives the scheduler-failure code and leaves no file.
    f.jobs1->ReadError = 0x80041315u;
    CHECK(export_(file) == dt::ExportSchedulerFailed);
    CHECK(written().empty());
    // The elevated copy's options, malformed: refused without a call.
    CHECK(static_cast<uint32_t>(dt::RunTaskCommand(*dt::ParseTaskCommand("/REGISTERTASK:x"))) == 0x80070057u);
    // Every call recorded by the service is a read of the task, so none of the commands above
    // changed it.
    for (const std::string& call : f.service->Calls) CHECK(call == "read Dusktender");  // nothing changed
    // Removes the test file and folder so later runs start empty.
    DeleteFileW(dt::Widen(file).c_str());
    RemoveDirectoryW(dt::Widen(folder).c_str());
}
