/*
 * Clamps the stored countdown, parses the typed one and builds the countdown's titles, message,
 * button captions and log lines. FinishCountdownProblem reuses ParseFinishCountdown, so OK is
 * refused exactly when parsing fails.
 */
#include "app/FinishCountdownRules.h"

#include "platform/TextRules.h"

namespace dt {

const char* const CountdownStoppedLine = "終了動作を中止しました";

int32_t SaneFinishCountdown(int32_t stored) {
    return stored >= 0 && stored <= MaxFinishCountdown ? stored : DefaultFinishCountdown;
}

std::optional<int32_t> ParseFinishCountdown(const std::string& text) {
    const auto seconds = ParseTypedWholeNumber(text, MaxFinishCountdown);
    if (!seconds) return std::nullopt;
    return static_cast<int32_t>(*seconds);
}

std::optional<std::string> FinishCountdownProblem(const std::string& text) {
    if (ParseFinishCountdown(text)) return std::nullopt;
    // A blank text gets its own refusal; any other text that does not parse gets the range.
    if (TrimBlanks(text).empty()) return std::string("終了前の待ち時間が指定されていません。");
    return "終了前の待ち時間には 0 から " + std::to_string(MaxFinishCountdown) + " までの整数（秒）を指定してください。";
}

int32_t CountdownSecondsLeft(int32_t total, uint32_t elapsedMs) {
    // Adding 500 rounds to the nearest second: of 60, 1,499 ms leaves 59 and 1,500 ms leaves 58.
    // The 64-bit sum cannot wrap near the top of elapsedMs.
    const int64_t passed = (static_cast<int64_t>(elapsedMs) + 500) / 1000;
    return passed >= total ? 0 : static_cast<int32_t>(total - passed);
}

std::string CountdownTitle(const std::string& action, int32_t seconds) {
    return action + "まであと " + std::to_string(seconds) + " 秒";
}

std::string CountdownMessage(const std::string& action, int32_t seconds) {
    return "すべてのタスクが終わりました。" + std::to_string(seconds) + " 秒後に" + action + "します。";
}

std::string CountdownStopCaption(const std::string& action) { return action + "しない(&C)"; }
std::string CountdownNowCaption(const std::string& action) { return "今すぐ" + action + "(&N)"; }

std::string CountdownStartLine(int32_t seconds) { return "終了動作まで" + std::to_string(seconds) + "秒待ちます"; }

}  // namespace dt
