#include "core/TaskOutcome.h"

#include <cstdio>

namespace dt {

namespace {
TaskOutcome current;
}

void ReportTaskOutcome(TaskOutcome outcome) {
    if (outcome.What >= current.What) current = outcome;
}

TaskOutcome TakeTaskOutcome() {
    const TaskOutcome taken = current;
    current = TaskOutcome{};
    return taken;
}

std::string ExceptionCodeText(uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    return text;
}

std::string TaskOutcomeText(const TaskOutcome& outcome) {
    switch (outcome.What) {
    case TaskOutcome::Success: return "正常終了";
    case TaskOutcome::ErrorExit: return "エラー終了(終了コード" + std::to_string(outcome.Code) + ")";
    case TaskOutcome::StartFailed: return "起動できませんでした(エラー" + std::to_string(outcome.Code) + ")";
    case TaskOutcome::Exception: return "異常終了(例外" + ExceptionCodeText(outcome.Code) + ")";
    case TaskOutcome::TimeLimit: return "時間制限で終了";
    case TaskOutcome::InternalError: return "異常終了(内部エラー)";
    case TaskOutcome::Cancelled: return "中止";
    case TaskOutcome::Ended: break;
    }
    return "終了";
}

std::string TaskResultLine(const std::string& taskName, const TaskOutcome& outcome, uint64_t seconds) {
    return "結果:" + taskName + ":" + TaskOutcomeText(outcome) + "(" + std::to_string(seconds / 60) + "分" +
           std::to_string(seconds % 60) + "秒)";
}

}  // namespace dt
