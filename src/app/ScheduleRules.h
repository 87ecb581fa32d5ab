#pragma once
// The night's schedule as the schedule dialog shows it, and the job the
// system's Task Scheduler keeps for it. No Windows calls.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace dt {

// Days in the calendar's (and the scheduler's) order: Sunday first.
constexpr int kDaysInWeek = 7;
extern const char* const kDayNames[kDaysInWeek];  // "日" .. "土"

struct NightSchedule {
    bool Enabled = false;
    int Hour = 3, Minute = 0;
    bool EveryDay = false;
    std::array<bool, kDaysInWeek> Days{};  // ignored when EveryDay
    bool Wake = false;

    bool operator==(const NightSchedule&) const = default;
};

// The scheduler's job, in the scheduler's own terms.
struct ScheduledJob {
    std::string Application, Parameters, WorkingFolder;
    bool Daily = false;            // else weekly, every week
    uint16_t WeekdayBits = 0;      // weekly: TASK_SUNDAY 0x1 .. TASK_SATURDAY 0x40
    int Hour = 0, Minute = 0;
    uint32_t Flags = 0;            // TASK_FLAG_*
    uint32_t MaxRunMilliseconds = 0;

    bool operator==(const ScheduledJob&) const = default;
};

// The scheduler's values of the flags the job sets.
constexpr uint32_t kTaskFlagSystemRequired = 0x1000;   // wakes the machine from standby
constexpr uint32_t kTaskFlagRunOnlyIfLoggedOn = 0x2000;  // no password kept
// The scheduler's "no maximum run time" (INFINITE).
constexpr uint32_t kNoMaxRunTime = 0xFFFFFFFF;
// The scheduler ends a run that goes on past all the night may take: the
// whole run's limit (RunTimeLimit), the wait of a spread start before it
// (StartSpread, which the limit does not count), then the countdown before
// the finish action, shown again before each retry, and the whole watch of
// the session's end with its retries (FinishWatchTiming), then this margin.
// Without a limit it never does.
constexpr uint32_t kScheduledRunMarginMinutes = 10;
uint32_t ScheduledMaxRunMilliseconds(int runLimitMinutes, int countdownSeconds, int startSpreadMinutes = 0);
// The one job the program keeps, under this name.
extern const char* const kScheduledJobName;  // "Dusktender"

// The job that runs the program in programFolder unattended on the schedule;
// runLimitMinutes: the RunTimeLimit setting.
ScheduledJob JobForSchedule(const NightSchedule& schedule, const std::string& programFolder,
                            int runLimitMinutes = 0, int countdownSeconds = 0, int startSpreadMinutes = 0);
// "スケジュールの最大実行時間を更新しました:<n>分", or "...:制限なし".
std::string MaxRunTimeUpdatedLine(uint32_t maxRunMilliseconds);

// What the dialog shows for a job found in the scheduler; the absent job
// reads as a schedule switched off.
NightSchedule ScheduleOfJob(const std::optional<ScheduledJob>& job);

// The refusal of OK, or nothing when the dialog's values can be kept.
// hourText and minuteText are what was typed.
std::optional<std::string> ScheduleProblem(bool enabled, const std::string& hourText, const std::string& minuteText,
                                           bool everyDay, const std::array<bool, kDaysInWeek>& days);
// Hours 0..23, minutes 0..59, as typed (full-width digits too); nothing otherwise.
std::optional<int> ParseScheduleHour(const std::string& text);
std::optional<int> ParseScheduleMinute(const std::string& text);

// An hour or a minute in two digits, as the log and the minute field show it.
std::string TwoDigitText(int value);

// "毎日 03:00", "月水金 22:30": the days and the time, as the log says them.
std::string ScheduleText(const NightSchedule& schedule);

// The scheduler's interface that keeps the night: the first (a job, Windows
// 2000 and later) or the second (a task, Vista and later).
enum class SchedulerVersion { V1, V2 };
// "スケジュールの登録先:タスク スケジューラ 2.0", and "(1.0 のジョブを置き換えました)"
// after it when the task took an old job's place.
std::string RegisteredWhereLine(SchedulerVersion where, bool replacedJob);
// The refusal of an elevation, shown with the dialog kept open.
std::string ElevationRefusedMessage(bool removing);

enum class SchedulerCall { Read, Register, Remove };
// The log line of a failed scheduler call: which call, the system's words and the code.
std::string ScheduleFailureLogLine(SchedulerCall call, const std::string& reason, uint32_t code);
// The message box of the same failure.
std::string ScheduleFailureMessage(SchedulerCall call, const std::string& reason, uint32_t code);
// The reason for codes the system may have no words for; nothing for others.
std::optional<std::string> KnownSchedulerReason(uint32_t code);

}  // namespace dt
