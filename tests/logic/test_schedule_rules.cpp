#include <doctest/doctest.h>

#include <optional>
#include <string>

#include "app/ScheduleRules.h"
#include "common/NightSchedules.h"

using dt::NightSchedule;
using dt::ScheduledJob;

using dttest::EveryDay;
using dttest::Weekly;

TEST_CASE("schedule: the job runs the program of its folder with /AUTORUN at the time and days chosen") {
    struct Case {
        NightSchedule schedule;
        const char* folder;
        const char* application;
        bool daily;
        uint16_t weekdays;
        uint32_t flags;
    };
    const Case cases[] = {
        {EveryDay(3, 0), "C:\\Program Files\\Dusktender", "C:\\Program Files\\Dusktender\\Dusktender.exe", true, 0,
         0x2000},
        {Weekly(22, 30, {1, 3, 5}, true), "D:\\", "D:\\Dusktender.exe", false, 0x2 | 0x8 | 0x20, 0x3000},
        {Weekly(0, 5, {0, 6}), "C:\\DT", "C:\\DT\\Dusktender.exe", false, 0x1 | 0x40, 0x2000},
    };
    for (const Case& c : cases) {
        CAPTURE(dt::ScheduleText(c.schedule));
        const ScheduledJob job = dt::JobForSchedule(c.schedule, c.folder);
        CHECK(job.Application == c.application);
        CHECK(job.Parameters == "/AUTORUN");
        CHECK(job.WorkingFolder == c.folder);
        CHECK(job.Daily == c.daily);
        CHECK(job.WeekdayBits == c.weekdays);
        CHECK(job.Hour == c.schedule.Hour);
        CHECK(job.Minute == c.schedule.Minute);
        CHECK(job.Flags == c.flags);
        CHECK(job.MaxRunMilliseconds == 0xFFFFFFFFu);  // no RunTimeLimit: the scheduler never ends it
        // What the scheduler keeps reads back as the schedule chosen.
        CHECK(dt::ScheduleOfJob(job) == c.schedule);
    }
}

TEST_CASE("schedule: no job reads as switched off at 3:00; a job changed by hand shows what it can") {
    const NightSchedule none = dt::ScheduleOfJob(std::nullopt);
    CHECK_FALSE(none.Enabled);
    CHECK(none.Hour == 3);
    CHECK(none.Minute == 0);

    ScheduledJob odd;  // a trigger of another kind: no days, and a time out of range
    odd.Hour = 99;
    odd.Minute = 7;
    const NightSchedule shown = dt::ScheduleOfJob(odd);
    CHECK(shown.Enabled);
    CHECK(shown.Hour == 3);
    CHECK(shown.Minute == 0);
    CHECK_FALSE(shown.EveryDay);
    CHECK(shown.Days == std::array<bool, 7>{});
}

TEST_CASE("schedule: OK is refused for a time out of range or no day, never while switched off") {
    const std::array<bool, 7> none{}, monday{false, true};
    struct Case {
        bool enabled;
        const char* hour;
        const char* minute;
        bool everyDay;
        std::array<bool, 7> days;
        const char* refusal;  // nullptr: accepted
    };
    const char* const badTime = "開始時刻は 0 時 0 分から 23 時 59 分の間で指定してください。";
    const char* const noDay = "実行する曜日を 1 つ以上選んでください。";
    const Case cases[] = {
        {true, "3", "00", true, none, nullptr},   {true, " 23 ", "59", false, monday, nullptr},
        {true, "２２", "３０", true, none, nullptr}, {true, "24", "00", true, none, badTime},
        {true, "3", "60", true, none, badTime},   {true, "", "0", true, none, badTime},
        {true, "-1", "0", true, none, badTime},   {true, "3", "半", true, none, badTime},
        {true, "3", "00", false, none, noDay},    {false, "", "x", false, none, nullptr},
    };
    for (const Case& c : cases) {
        CAPTURE(c.hour);
        CAPTURE(c.minute);
        const auto problem = dt::ScheduleProblem(c.enabled, c.hour, c.minute, c.everyDay, c.days);
        CHECK(problem.value_or("<accepted>") == (c.refusal ? c.refusal : "<accepted>"));
    }
}

TEST_CASE("schedule: the log's words for a schedule and for a refusal of the scheduler") {
    CHECK(dt::ScheduleText(EveryDay(3, 0)) == "毎日 03:00");
    CHECK(dt::ScheduleText(Weekly(22, 30, {1, 3, 5})) == "月水金 22:30");
    CHECK(dt::ScheduleText(Weekly(0, 5, {0, 6})) == "日土 00:05");

    const std::string notRunning = dt::KnownSchedulerReason(0x80041315).value_or("<none>");
    CHECK(notRunning == "タスク スケジューラ サービスが動いていません。");
    CHECK_FALSE(dt::KnownSchedulerReason(0x80070005));
    CHECK(dt::ScheduleFailureLogLine(dt::SchedulerCall::Register, notRunning, 0x80041315) ==
          "スケジュール登録失敗:タスク スケジューラ サービスが動いていません。 (0x80041315)");
    CHECK(dt::ScheduleFailureLogLine(dt::SchedulerCall::Remove, "アクセスが拒否されました。", 0x80070005) ==
          "スケジュール削除失敗:アクセスが拒否されました。 (0x80070005)");
    CHECK(dt::ScheduleFailureLogLine(dt::SchedulerCall::Read, "x", 1) == "スケジュール読み込み失敗:x (0x00000001)");
    CHECK(dt::ScheduleFailureMessage(dt::SchedulerCall::Read, "x", 1) ==
          "スケジュールを読み込めませんでした。\n\nx (0x00000001)");
    CHECK(dt::ScheduleFailureMessage(dt::SchedulerCall::Register, "x", 1) ==
          "スケジュールを登録できませんでした。\n\nx (0x00000001)");
    CHECK(dt::ScheduleFailureMessage(dt::SchedulerCall::Remove, "x", 1) ==
          "スケジュールを削除できませんでした。\n\nx (0x00000001)");
}

TEST_CASE("schedule: the job's maximum run time covers the whole run's limit, the countdowns and the finish watch") {
    // After the limit: the countdown, then up to three refusals of the
    // session's end, each watched 2 minutes, each retried after 5 minutes
    // with the countdown again; then 10 minutes more.
    const uint32_t watch = (2 + 3 * (5 + 2)) * 60'000u, margin = 10 * 60'000u;
    struct Case {
        int runLimitMinutes, countdownSeconds;
        uint32_t maxRunMs;
    };
    const Case cases[] = {
        {0, 60, 0xFFFFFFFFu},                                  // no limit: none for the scheduler either
        {-5, 60, 0xFFFFFFFFu},                                 // a damaged setting reads as none
        {1, 0, 60'000u + watch + margin},                      // never before the program's own limit
        {60, 3600, 3'600'000u + 4 * 3'600'000u + watch + margin},  // the longest countdown, four times
        {240, 60, 240u * 60'000 + 4 * 60'000u + watch + margin},
        {100'000'000, 60, 0xFFFFFFFEu},  // beyond what it can count: as long as it can, still a limit
    };
    for (const Case& c : cases) {
        CAPTURE(c.runLimitMinutes);
        CAPTURE(c.countdownSeconds);
        CHECK(dt::JobForSchedule(EveryDay(3, 0), "C:\\DT", c.runLimitMinutes, c.countdownSeconds).MaxRunMilliseconds ==
              c.maxRunMs);
    }
    // A spread start waits before the limit counts: the scheduler allows for it.
    CHECK(dt::ScheduledMaxRunMilliseconds(240, 60, 30) == 240u * 60'000 + 30 * 60'000u + 4 * 60'000u + watch + margin);
    CHECK(dt::ScheduledMaxRunMilliseconds(0, 60, 30) == 0xFFFFFFFFu);
    CHECK(dt::MaxRunTimeUpdatedLine(0xFFFFFFFFu) == "スケジュールの最大実行時間を更新しました:制限なし");
    CHECK(dt::MaxRunTimeUpdatedLine(240u * 60'000 + 4 * 60'000u + watch + margin) ==
          "スケジュールの最大実行時間を更新しました:277分");
}
