/*
 * Turns the dialog's night schedule into the scheduler's job and back, works out the job's maximum
 * run time, checks typed values, and builds the log lines and messages of scheduling and its
 * failures. JobForSchedule and ScheduleOfJob mirror each other over the weekday bits, the time and
 * the wake flag. ScheduledMaxRunMilliseconds feeds both a new job and the later update of a
 * registered one. All of it is plain text and arithmetic, with no state kept between calls.
 */
#include "app/ScheduleRules.h"

#include "app/FinishActionRules.h"

#include <cstdio>

#include "platform/TextRules.h"

namespace dt {

const char* const kDayNames[kDaysInWeek] = {"日", "月", "火", "水", "木", "金", "土"};
const char* const kScheduledJobName = "Dusktender";

namespace {

constexpr uint32_t kServiceNotRunning = 0x80041315;  // SCHED_E_SERVICE_NOT_RUNNING
constexpr uint32_t kElevationCancelled = 0x800704C7;  // HRESULT_FROM_WIN32(ERROR_CANCELLED)

// Ten characters, "0x" and eight upper-case hex digits, so the 16-byte buffer always holds them
// with the terminator.
std::string CodeText(uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    return text;
}

}  // namespace

// A value below 10 gets a leading zero: 3 gives "03", while 22 stays "22".
std::string TwoDigitText(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Example with Retries at 0: a 60-minute limit and a 30-second countdown with no spread give
// 3,600,000 + 30,000 + WatchMs + 600,000 ms.
uint32_t ScheduledMaxRunMilliseconds(int runLimitMinutes, int countdownSeconds, int startSpreadMinutes) {
    // A limit of 0 or less means the scheduler never ends the run, whatever the countdown or
    // spread.
    if (runLimitMinutes <= 0) return kNoMaxRunTime;
    const FinishWatchTiming watch;  // the program's own, not a test's
    // Negative counts are taken as 0 before widening, so they cannot wrap into a huge unsigned
    // value.
    const uint64_t retries = static_cast<uint64_t>(watch.Retries > 0 ? watch.Retries : 0);
    const uint64_t countdownMs = static_cast<uint64_t>(countdownSeconds > 0 ? countdownSeconds : 0) * 1000;
    const uint64_t spreadMs = static_cast<uint64_t>(startSpreadMinutes > 0 ? startSpreadMinutes : 0) * 60'000;
    // The sum is made in 64 bits so large minute counts cannot overflow; the countdown is counted
    // once, plus once for each retry.
    const uint64_t ms = static_cast<uint64_t>(runLimitMinutes) * 60'000 + spreadMs + countdownMs * (1 + retries) +
                        watch.WatchMs + retries * (watch.RetryDelayMs + watch.WatchMs) +
                        uint64_t{kScheduledRunMarginMinutes} * 60'000;
    // A sum at or above the "no limit" value is held one below it, so a long limit never reads as
    // no limit at all.
    return ms < kNoMaxRunTime ? static_cast<uint32_t>(ms) : kNoMaxRunTime - 1;
}

std::string MaxRunTimeUpdatedLine(uint32_t maxRunMilliseconds) {
    const std::string limit =
        maxRunMilliseconds == kNoMaxRunTime ? "制限なし" : std::to_string((maxRunMilliseconds + 59'999) / 60'000) + "分";
    return "スケジュールの最大実行時間を更新しました:" + limit;
}

// Enabled is not consulted; the job always starts the program with /AUTORUN from programFolder.
ScheduledJob JobForSchedule(const NightSchedule& schedule, const std::string& programFolder, int runLimitMinutes,
                            int countdownSeconds, int startSpreadMinutes) {
    ScheduledJob job;
    job.Application = JoinPath(programFolder, "Dusktender.exe");
    job.Parameters = "/AUTORUN";
    job.WorkingFolder = programFolder;
    job.Daily = schedule.EveryDay;
    // Day d sets bit 1 << d, Sunday 0x1 to Saturday 0x40: Monday, Wednesday and Friday give 0x2A.
    // A daily job leaves the bits at 0.
    if (!schedule.EveryDay)
        for (int day = 0; day < kDaysInWeek; ++day)
            if (schedule.Days[static_cast<size_t>(day)]) job.WeekdayBits |= static_cast<uint16_t>(1u << day);
    job.Hour = schedule.Hour;
    job.Minute = schedule.Minute;
    // Run-only-if-logged-on is always set; Wake adds 0x1000, giving 0x3000.
    job.Flags = kTaskFlagRunOnlyIfLoggedOn | (schedule.Wake ? kTaskFlagSystemRequired : 0);
    job.MaxRunMilliseconds = ScheduledMaxRunMilliseconds(runLimitMinutes, countdownSeconds, startSpreadMinutes);
    return job;
}

// The absent job gives the struct's defaults: switched off, 03:00, no days.
NightSchedule ScheduleOfJob(const std::optional<ScheduledJob>& job) {
    NightSchedule schedule;
    if (!job) return schedule;
    schedule.Enabled = true;
    // A job changed by hand may hold any time; the dialog shows a valid one.
    if (job->Hour >= 0 && job->Hour <= 23 && job->Minute >= 0 && job->Minute <= 59) {
        schedule.Hour = job->Hour;
        schedule.Minute = job->Minute;
    }
    schedule.EveryDay = job->Daily;
    // A daily job leaves Days all false, since EveryDay overrides them.
    if (!job->Daily)
        for (int day = 0; day < kDaysInWeek; ++day) schedule.Days[static_cast<size_t>(day)] = (job->WeekdayBits >> day) & 1;
    schedule.Wake = (job->Flags & kTaskFlagSystemRequired) != 0;
    return schedule;
}

std::optional<int> ParseScheduleHour(const std::string& text) {
    // 23 is passed as the upper bound; the narrowing to int cannot lose a value at or below it.
    const auto hour = ParseTypedWholeNumber(text, 23);
    if (!hour) return std::nullopt;
    return static_cast<int>(*hour);
}

std::optional<int> ParseScheduleMinute(const std::string& text) {
    const auto minute = ParseTypedWholeNumber(text, 59);
    if (!minute) return std::nullopt;
    return static_cast<int>(*minute);
}

std::optional<std::string> ScheduleProblem(bool enabled, const std::string& hourText, const std::string& minuteText,
                                           bool everyDay, const std::array<bool, kDaysInWeek>& days) {
    // Switched off, the values are not used: nothing to refuse.
    if (!enabled) return std::nullopt;
    // The time is checked before the days, so with both wrong only the time's message is given.
    if (!ParseScheduleHour(hourText) || !ParseScheduleMinute(minuteText))
        return std::string("開始時刻は 0 時 0 分から 23 時 59 分の間で指定してください。");
    // Every day counts as a choice even when Days are all false.
    bool anyDay = everyDay;
    for (bool day : days) anyDay = anyDay || day;
    if (!anyDay) return std::string("実行する曜日を 1 つ以上選んでください。");
    return std::nullopt;
}

std::string ScheduleText(const NightSchedule& schedule) {
    std::string days;
    if (schedule.EveryDay) {
        days = "毎日";
    } else {
        // Day names are joined with no separator in Sunday-first order; with no day at all the
        // text starts with the space.
        for (int day = 0; day < kDaysInWeek; ++day)
            if (schedule.Days[static_cast<size_t>(day)]) days += kDayNames[day];
    }
    return days + " " + TwoDigitText(schedule.Hour) + ":" + TwoDigitText(schedule.Minute);
}

std::string RegisteredWhereLine(SchedulerVersion where, bool replacedJob) {
    // Any version other than V2 reads as 1.0.
    std::string line = std::string("スケジュールの登録先:タスク スケジューラ ") + (where == SchedulerVersion::V2 ? "2.0" : "1.0");
    if (replacedJob) line += "(1.0 のジョブを置き換えました)";
    return line;
}

std::string ElevationRefusedMessage(bool removing) {
    return removing ? "管理者の権限がないため、スケジュールを削除できませんでした。"
                    : "管理者の権限がないため、スケジュールを登録できませんでした。";
}

std::optional<std::string> KnownSchedulerReason(uint32_t code) {
    if (code == kServiceNotRunning) return std::string("タスク スケジューラ サービスが動いていません。");
    if (code == kElevationCancelled) return std::string("管理者の権限で実行することが許可されませんでした。");
    // For any other code the caller falls back to the system's own text.
    return std::nullopt;
}

std::string ScheduleFailureLogLine(SchedulerCall call, const std::string& reason, uint32_t code) {
    // Anything but Read and Register reads as a removal, here and in the message.
    const char* what = call == SchedulerCall::Read ? "読み込み" : call == SchedulerCall::Register ? "登録" : "削除";
    return std::string("スケジュール") + what + "失敗:" + reason + " (" + CodeText(code) + ")";
}

std::string ScheduleFailureMessage(SchedulerCall call, const std::string& reason, uint32_t code) {
    const char* verb = call == SchedulerCall::Read       ? "読み込めませんでした。"
                       : call == SchedulerCall::Register ? "登録できませんでした。"
                                                         : "削除できませんでした。";
    return std::string("スケジュールを") + verb + "\n\n" + reason + " (" + CodeText(code) + ")";
}

}  // namespace dt
