#pragma once
// The finish action: its label in the list, its window caption and its flags.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/FinishCountdownRules.h"

namespace dt {

// The finish choice, as stored, edited in its dialog and carried out.
struct FinishChoice {
    int32_t Action = 0;  // 0 shutdown, 1 restart, 2 log off, 3 standby, 4 message only
    bool Force = false;
    // The seconds the countdown window gives before the session ends, 0 for none.
    int32_t CountdownSeconds = DefaultFinishCountdown;
};

// The finish row's label; nothing for an action outside 0 to 4.
std::optional<std::string> FinishLabel(int32_t action, bool force);

// The line under the task list that keeps the finish action in sight:
// "完了後: シャットダウン", "完了後: メッセージを表示"...; "(強制)" when forced;
// "完了後: 何もしない" when the finish row is not ticked.
std::string FinishLineText(int32_t action, bool force, bool ticked);

// What PerformFinishStep does for an action: the caption shown first, then
// ExitWindowsEx with Flags, standby, or the closing message.
struct FinishStep {
    enum Kind { ExitWindows, Standby, Message } What;
    std::string Caption;  // empty: the application title
    uint32_t Flags = 0;   // for ExitWindows
    std::string Label;    // the row's label, as the log names the action
    std::string Action;   // the action's own words (never 強制), as the countdown names it
    std::string MessageText;  // the closing message, for Message
};
std::optional<FinishStep> FinishStepFor(int32_t action, bool force);

// How the session's end is watched after the finish action asked for it:
// so long for the end, then again after so long, so many times.
struct FinishWatchTiming {
    uint32_t WatchMs = 2 * 60 * 1000;
    uint32_t RetryDelayMs = 5 * 60 * 1000;
    int Retries = 3;
};
// The program's timing; tests make it short (ResetFinishWatch puts it back).
extern FinishWatchTiming FinishWatch;
void ResetFinishWatch();

// "終了動作が取り消されました:<action>": the session did not end.
std::string FinishCancelledLine(const std::string& action);
// "開いているウィンドウ:<title>、<title>...": other programs' windows then.
std::string OpenWindowsLine(const std::vector<std::string>& titles);
// "終了動作を再試行します(<retry>/<retries>)".
std::string FinishRetryLine(int retry, int retries);
// No retry: the user used the keyboard or the mouse since the refusal, or
// pressed キャンセル while the retry waited.
extern const char* const FinishRetryUserBackLine;    // "利用者の操作があったため、終了動作を再試行しません"
extern const char* const FinishRetryCancelledLine;   // "キャンセルされたため、終了動作を再試行しません"
// "終了動作を行えませんでした:<action>": the last try did not end it either.
std::string FinishGivenUpLine(const std::string& action);

// The lines of the notice on forcing, joined by CR LF.
std::string ForceNoticeText();

}  // namespace dt
