#include "app/FinishActionStep.h"

#include "platform/MessagePump.h"
#include "core/AppLog.h"
#include "core/AppSettings.h"
#include "core/SystemActions.h"

namespace dt {

namespace {

void KeepRunLog(const std::function<void()>& keepRunLog) {
    if (keepRunLog) keepRunLog();
}

void Refused(uint32_t error, const std::function<void()>& keepRunLog) {
    AddLog("終了動作を実行できませんでした(エラー" + std::to_string(error) + ")");
    KeepRunLog(keepRunLog);
}

}  // namespace

void PerformFinishStep(HWND owner, const FinishStep& step, bool force,
                       const std::function<void(const std::string&)>& setCaption,
                       const std::function<void()>& keepRunLog) {
    setCaption(step.Caption.empty() ? std::string(AppTitle) : step.Caption);
    DoEvents();
    switch (step.What) {
    case FinishStep::ExitWindows:
        KeepRunLog(keepRunLog);
        if (const auto error = System().ExitWindowsWithFlags(step.Flags)) Refused(*error, keepRunLog);
        break;
    case FinishStep::Standby:
        KeepRunLog(keepRunLog);
        if (const auto error = System().StandbyWindows(force)) Refused(*error, keepRunLog);
        break;
    case FinishStep::Message:
        System().ShowMessage(owner, "全てのタスクが完了しました。", AppTitle, MB_ICONINFORMATION);
        break;
    }
}

}  // namespace dt
