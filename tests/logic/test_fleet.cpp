// A computer among many: the events a run writes to the event log, the
// spread start's offset, the settings of both, and /SUMMARY's table over a
// shared folder of records.
#include <doctest/doctest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/NightEventRules.h"
#include "app/StartSpreadRules.h"
#include "app/SummaryRules.h"
#include "core/FleetSettings.h"
#include "core/SettingsStore.h"

using dt::NightEventType;
using dt::NightLogEvent;
using dt::ResultKind;

namespace {

dt::RunProgress Progress(int total, std::vector<dt::TaskResult> results, bool over = false, int number = 0) {
    dt::RunProgress progress;
    progress.Total = total;
    progress.Results = std::move(results);
    progress.Over = over;
    progress.Number = number;
    return progress;
}

dt::TaskResult Result(ResultKind kind, const char* line) { return {0, kind, line}; }

// Every event of a night shown step by step, as the run shows its progress.
std::vector<NightLogEvent> Night(dt::NightEventTrail& trail, const std::vector<dt::RunProgress>& steps) {
    std::vector<NightLogEvent> events;
    for (const dt::RunProgress& step : steps)
        for (const NightLogEvent& event : trail.OnProgress(step)) events.push_back(event);
    return events;
}

}  // namespace

TEST_CASE("the event log: the start, each task that did not end normally, the end with the morning's tally") {
    const auto ok = Result(ResultKind::Normal, "結果:A:正常終了(0分01秒)");
    const auto failed = Result(ResultKind::ErrorExit, "結果:B:エラー終了:2(0分03秒)");
    const auto limit = Result(ResultKind::TimeLimit, "結果:C:時間制限で終了(5分00秒)");
    const auto cancelled = Result(ResultKind::Cancelled, "結果:D:中止(0分0秒)");
    struct Case {
        const char* what;
        std::vector<dt::RunProgress> steps;
        std::vector<NightLogEvent> events;
    };
    const Case cases[] = {
        {"all ended normally: information only",
         {Progress(2, {}), Progress(2, {}, false, 1), Progress(2, {ok}), Progress(2, {ok}, false, 2),
          Progress(2, {ok, ok}), Progress(2, {ok, ok}, true)},
         {{1000, NightEventType::Information, {"2"}},
          {1002, NightEventType::Information, {"2 件中 2 件正常終了"}}}},
        {"a failure is an error, a time limit too, 中止 a warning; the end a warning",
         {Progress(4, {}), Progress(4, {ok}), Progress(4, {ok, failed}), Progress(4, {ok, failed, limit}),
          Progress(4, {ok, failed, limit, cancelled}), Progress(4, {ok, failed, limit, cancelled}, true)},
         {{1000, NightEventType::Information, {"4"}},
          {1001, NightEventType::Error, {failed.Line}},
          {1001, NightEventType::Error, {limit.Line}},
          {1001, NightEventType::Warning, {cancelled.Line}},
          {1002, NightEventType::Warning, {"4 件中 1 件正常終了、1 件エラー終了、1 件時間制限で終了、1 件中止"}}}},
        {"nothing ticked", {Progress(0, {}), Progress(0, {}, true)},
         {{1000, NightEventType::Information, {"0"}},
          {1002, NightEventType::Information, {"実行したタスクはありません"}}}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        dt::NightEventTrail trail;
        CHECK(Night(trail, c.steps) == c.events);
    }
}

TEST_CASE("the event log: a run cut short ends once, a warning with the interruption; the next run starts afresh") {
    const auto ok = Result(ResultKind::Normal, "結果:A:正常終了(0分01秒)");
    dt::NightEventTrail trail;
    CHECK(Night(trail, {Progress(3, {}), Progress(3, {ok}), Progress(3, {ok}, false, 2)}).size() == 1);
    CHECK(trail.OnInterrupted(dt::Interruption::Shutdown) ==
          std::vector<NightLogEvent>{{1002, NightEventType::Warning,
                                      {"1 件中 1 件正常終了、実行が中断されました(Windowsの終了)"}}});
    CHECK(trail.OnInterrupted(dt::Interruption::Shutdown).empty());
    CHECK(trail.OnProgress(Progress(3, {ok}, true)).empty());

    // The same window's next night.
    CHECK(Night(trail, {Progress(1, {}), Progress(1, {ok}, true)}) ==
          std::vector<NightLogEvent>{{1000, NightEventType::Information, {"1"}},
                                     {1002, NightEventType::Information, {"1 件中 1 件正常終了"}}});
    // No run yet: nothing to end.
    dt::NightEventTrail idle;
    CHECK(idle.OnInterrupted(dt::Interruption::WindowClosed).empty());
}

TEST_CASE("the spread start's offset: the same for a name every night, within the window, spread over it") {
    struct Case {
        const char* name;
        int minutes;
    };
    const Case cases[] = {{"PC001", 30}, {"pc001", 30}, {"EIGYO-07", 1}, {"", 10}, {"X", 1440}};
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CAPTURE(c.minutes);
        const uint32_t offset = dt::StartSpreadSeconds(c.name, c.minutes);
        CHECK(offset < static_cast<uint32_t>(c.minutes) * 60u);
        CHECK(dt::StartSpreadSeconds(c.name, c.minutes) == offset);
    }
    CHECK(dt::StartSpreadSeconds("PC001", 30) == dt::StartSpreadSeconds("pc001", 30));
    for (const int none : {0, -5}) CHECK(dt::StartSpreadSeconds("PC001", none) == 0u);

    // Five hundred computers named one after another over half an hour:
    // every three-minute slice gets about a tenth of them.
    std::vector<int> slices(10, 0);
    std::set<uint32_t> offsets;
    for (int i = 1; i <= 500; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "PC%03d", i);
        const uint32_t offset = dt::StartSpreadSeconds(name, 30);
        offsets.insert(offset);
        ++slices[offset / 180];
    }
    for (int count : slices) {
        CAPTURE(count);
        CHECK(count >= 30);
        CHECK(count <= 70);
    }
    CHECK(offsets.size() > 400);  // hardly two at the same second

    CHECK(dt::StartSpreadLine(252, 30) == "開始を 4分12秒 遅らせます(StartSpread:30分)");
    CHECK(dt::StartWaitStatusLine(61).Right == "あと 1分01秒");
}

TEST_CASE("ReportFolder and StartSpread: typed reads with their defaults") {
    auto store = std::make_shared<dt::MemorySettingsStore>();
    dt::Seam<dt::SettingsStore>::ScopedOverride seam{dt::SettingsStoreSeam, store};
    CHECK(dt::ReadReportFolder().empty());
    CHECK(dt::ReadStartSpreadMinutes() == 0);
    struct Case {
        const char* text;
        int minutes;
    };
    const Case cases[] = {{"30", 30}, {"0", 0}, {"-3", 0}, {"abc", 0}, {"99999", 1440}, {"1440", 1440}};
    for (const Case& c : cases) {
        CAPTURE(c.text);
        store->Write("Dusktender", "Settings", "StartSpread", c.text);
        CHECK(dt::ReadStartSpreadMinutes() == c.minutes);
    }
    store->Write("Dusktender", "Settings", "ReportFolder", "  \\\\server\\night$\\logs ");
    CHECK(dt::ReadReportFolder() == "\\\\server\\night$\\logs");
}

TEST_CASE("/SUMMARY's command line, the folder's record files and computers.txt") {
    struct Option {
        const char* args;
        std::optional<std::string> folder;
    };
    const Option options[] = {
        {"/SUMMARY \\\\server\\logs", "\\\\server\\logs"},
        {"/summary   \"C:\\Night Logs\\\"  ", "C:\\Night Logs\\"},
        {"/SUMMARY\"D:\\x\"", "D:\\x"},
        {"/SUMMARY", ""},
        {"  /Summary  ", ""},
        {"/SUMMARYX C:\\x", std::nullopt},
        {"/AUTORUN", std::nullopt},
        {"/AUTORUN /SUMMARY C:\\x", std::nullopt},
    };
    for (const Option& o : options) {
        CAPTURE(o.args);
        CHECK(dt::ParseSummaryOption(o.args) == o.folder);
    }
    CHECK(dt::ComputerOfRecordFile("PC01.log") == "PC01");
    CHECK(dt::ComputerOfRecordFile("pc-02.LOG") == "pc-02");
    for (const char* other : {"summary.csv", "PC01.log.tmp", ".log", "computers.txt", "PC01.log.owed"}) {
        CAPTURE(other);
        CHECK_FALSE(dt::ComputerOfRecordFile(other).has_value());
    }
    CHECK(dt::ComputerListNames("PC01\r\n\r\n  PC02 \n; a comment\n# another\nPC03") ==
          std::vector<std::string>{"PC01", "PC02", "PC03"});
}

namespace {

// A night as the sequence writes it: tasks (name, result text), from a start time on the 14th.
std::string Night(const std::string& start, const std::vector<std::pair<std::string, std::string>>& tasks,
                  bool ends = true, const std::string& date = "2026/12/14") {
    const std::string day = date + " ";
    std::vector<std::string> lines = {day + start + " SAGENo.:9", day + start + " 実行",
                                      day + start + " スクリーンセーバーの起動抑止オプション:False"};
    for (const auto& task : tasks) {
        lines.push_back(day + start + " " + task.first + "実行:True");
        lines.push_back(day + start + " キャンセル:False");
        lines.push_back(day + start + " " + task.first + "実行");
        lines.push_back(day + start + " 結果:" + task.first + ":" + task.second + "(0分03秒)");
    }
    if (ends) {
        lines.push_back(day + "03:10:00 スクリーンセーバーの起動抑止オプション:False");
        lines.push_back(day + "03:10:00 終了タスク実行:True");
        lines.push_back(day + "03:10:00 キャンセル:False");
        lines.push_back(day + "03:10:00 終了タスク実行");
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace

TEST_CASE("/SUMMARY: one row per computer, those that did not run today marked 未実行, a damaged record said") {
    const dt::LocalTime now{2026, 12, 14, 8, 30, 0};
    const std::vector<dt::ComputerRecord> records = {
        {"PC02", Night("02:05:00", {{"CHKDSK", "エラー終了(終了コード3)"}, {"デフラグ", "時間制限で終了"}, {"Backup", "正常終了"}})},
        {"pc01", Night("02:00:00", {{"CHKDSK", "正常終了"}})},
        {"PC03", "\x81\x40 not a record \x01\x02"},
        // Its last run two days ago: the schedule did not start it since.
        {"PC04", Night("02:00:00", {{"CHKDSK", "正常終了"}}, true, "2026/12/12")},
        // Killed in the middle of its task: started, never ended.
        {"PC06", Night("02:01:00", {{"Backup", "正常終了"}}, false) + "2026/12/14 02:02:00 Scan実行:True\r\n"},
    };
    const std::vector<std::string> listed = {"PC01", "PC04", "PC05"};
    const std::vector<dt::SummaryRow> rows = dt::SummaryRows(records, listed, now);
    REQUIRE(rows.size() == 6);
    const std::string csv = dt::SummaryCsv(rows);
    CHECK(csv == "\xEF\xBB\xBF"
                 "コンピューター,開始,終了,結果,最も悪い結果,正常に終了しなかったタスク\r\n"
                 "pc01,2026/12/14 02:00:00,2026/12/14 03:10:00,1 件中 1 件正常終了,正常終了,\r\n"
                 "PC02,2026/12/14 02:05:00,2026/12/14 03:10:00,"
                 "3 件中 1 件正常終了、1 件エラー終了、1 件時間制限で終了,エラー終了,"
                 "CHKDSK:エラー終了(終了コード3) / デフラグ:時間制限で終了\r\n"
                 "PC03,,,記録を読めません,記録を読めません,\r\n"
                 "PC04,2026/12/12 02:00:00,2026/12/12 03:10:00,未実行,未実行,\r\n"
                 "PC05,,,未実行,未実行,\r\n"
                 "PC06,2026/12/14 02:01:00,,1 件中 1 件正常終了、最後まで記録されていません,正常終了,\r\n");
    CHECK(dt::SummaryExitCodeOf(rows) == dt::SummarySomeNot);
    CHECK(dt::SummaryExitCodeOf(dt::SummaryRows({records[1]}, {"PC01"}, now)) == dt::SummaryAllNormal);
    // A day is 24 hours from the run's start.
    CHECK(dt::SummaryRows({records[1]}, {}, dt::LocalTime{2026, 12, 15, 2, 0, 0})[0].Tally == "1 件中 1 件正常終了");
    CHECK(dt::SummaryRows({records[1]}, {}, dt::LocalTime{2026, 12, 15, 2, 0, 1})[0].Tally == "未実行");
}

TEST_CASE("summary.csv quotes a field that holds a comma, a quote or a line break") {
    dt::SummaryRow row;
    row.Computer = "PC\"1";
    row.NotNormal = "a,b";
    row.Tally = "x\r\ny";
    CHECK(dt::SummaryCsv({row}).substr(3).find("\"PC\"\"1\",,,\"x\r\ny\",,\"a,b\"\r\n") != std::string::npos);
}
