#pragma once
// The countdown before the session ends (shutdown, restart, log-off,
// standby): its setting, its title as the seconds go and its log lines.
// No Windows calls.
#include <cstdint>
#include <optional>
#include <string>

namespace dt {

// FinishCountdown: the seconds shown before the action, 0 for no countdown.
constexpr int32_t DefaultFinishCountdown = 60;
// An hour is the longest wait anyone means before the machine goes off;
// a larger stored number is taken as damage.
constexpr int32_t MaxFinishCountdown = 3600;

// The stored value as the program uses it: a negative or larger than
// MaxFinishCountdown number reads as the default.
int32_t SaneFinishCountdown(int32_t stored);

// The seconds typed into the finish-action dialog: whole numbers from 0 to
// MaxFinishCountdown (full-width digits too); nothing for anything else.
std::optional<int32_t> ParseFinishCountdown(const std::string& text);
// The refusal of OK for a text that gives no seconds; nothing otherwise.
std::optional<std::string> FinishCountdownProblem(const std::string& text);

// Seconds still to wait, elapsedMs after a countdown of total seconds began:
// rounded to the nearest second, so that a timer a little early or late
// still shows each second once; never below 0.
int32_t CountdownSecondsLeft(int32_t total, uint32_t elapsedMs);

// "<action>まであと <seconds> 秒": the countdown window's title.
std::string CountdownTitle(const std::string& action, int32_t seconds);
// "すべてのタスクが終わりました。<seconds> 秒後に<action>します。": the
// countdown's message, so that whoever finds it knows what it is about.
std::string CountdownMessage(const std::string& action, int32_t seconds);
// The buttons, each naming the action: "<action>しない(&C)" (the default),
// "今すぐ<action>(&N)".
std::string CountdownStopCaption(const std::string& action);
std::string CountdownNowCaption(const std::string& action);
// "終了動作まで<seconds>秒待ちます": the log as the countdown begins.
std::string CountdownStartLine(int32_t seconds);
// "終了動作を中止しました": the user stopped the action.
extern const char* const CountdownStoppedLine;

}  // namespace dt
