#include "app/NightRun.h"

#include <exception>
#include <utility>
#include <vector>

#include "app/AutoRunHandOver.h"
#include "app/FinishActionStep.h"
#include "app/LastRunLog.h"
#include "app/RightsRules.h"
#include "app/StartSpreadRules.h"
#include "app/frmRights.h"
#include "core/AppLog.h"
#include "core/AppSettings.h"
#include "core/FleetSettings.h"
#include "core/StartupValues.h"
#include "core/SystemActions.h"
#include "core/basApps.h"
#include "platform/AdminRights.h"
#include "platform/CallbackBoundary.h"
#include "platform/MessagePump.h"
#include "platform/SharedFile.h"

namespace dt {

NightRun::NightRun(NightView& view, std::function<std::optional<std::string>()> beginRecord)
    : view_(view), beginRecord_(std::move(beginRecord)), spreadPending_(AutoRun) {}

void NightRun::Run(bool attended) {
    std::string withoutRights;
    if (!ReadyWithoutRights(attended, withoutRights)) return;
    view_.ShowRecordProblem(beginRecord_ ? beginRecord_() : std::nullopt);
    delivery_.RunBegins();
    if (!withoutRights.empty()) AddLog(withoutRights);
    finishReached_ = false;
    progress_ = RunProgress{};
    ran_ = true;
    stopped_ = false;
    // The night is idle again whichever way the run is left. A run left by
    // an exception (the window's procedure, or the start-up of an automatic
    // run, catches it) also gets back what the run changed, its caption and
    // its controls, as the run's own end would have given them.
    struct RunningState {
        NightRun& night;
        const int exceptions = std::uncaught_exceptions();
        explicit RunningState(NightRun& n) : night(n) { night.running_ = true; }
        ~RunningState() {
            night.running_ = false;
            night.guard_.Release();  // over, cancelled or stopped: no trace
            if (std::uncaught_exceptions() <= exceptions) return;
            RanWithoutException([this] {
                night.PutBack();
                night.cancelRequested_ = false;
                night.view_.SetCaption(AppTitle);
                night.view_.SetEditMode(true);
            });
        }
        RunningState(const RunningState&) = delete;
        RunningState& operator=(const RunningState&) = delete;
    } state(*this);
    // A guard outside the program carries the finish action out should the
    // program itself end or hang before it.
    if (RowTicked(RowCount() - 1)) guard_.Start(finish_, view_.Owner());
    if (std::exchange(spreadPending_, false)) WaitSpreadStart();
    RunTaskSequence(*this);
    delivery_.RunOver();
}

void NightRun::WaitSpreadStart() {
    const int minutes = ReadStartSpreadMinutes();
    const uint32_t seconds = StartSpreadSeconds(ComputerName(), minutes);
    if (seconds == 0) return;
    AddLog(StartSpreadLine(seconds, minutes));
    SetEditMode(false);  // キャンセル is there meanwhile
    const uint32_t start = TickCount(), total = seconds * 1000u;
    for (;;) {
        const uint32_t elapsed = TickCount() - start;
        if (cancelRequested_ || elapsed >= total) return;
        const uint32_t left = total - elapsed;
        view_.ShowStatusLine(StartWaitStatusLine((left + 999) / 1000));
        // Asleep until the next whole second or a message; キャンセル wakes it.
        const uint32_t step = left % 1000 == 0 ? 1000 : left % 1000;
        PumpUntil([this] { return cancelRequested_; }, step, step);
    }
}

bool NightRun::ReadyWithoutRights(bool attended, std::string& line) {
    // The ticked tasks whose tools need an administrator, in the run's order.
    std::vector<std::string> needing;
    for (int row = 0; row <= RowCount() - 2; ++row) {
        if (!RowTicked(row)) continue;
        for (size_t index : rows_.At(row).Tasks) {
            if (index >= TaskLists.size()) continue;
            const clsTaskList& task = TaskLists[index];
            if (task.Exist() && NeedsAdministrator(static_cast<TaskKind>(task.TaskType())))
                needing.push_back(task.TaskName());
        }
    }
    if (needing.empty()) return true;
    const RightsStep step = RightsStepFor(AdminRightsSeam.Get().Held(), attended, needing);
    if (step == RightsStep::None) return true;
    if (step == RightsStep::Ask) {
        const RightsAnswer answer = AskRunWithoutRights(view_.Owner(), needing);
        if (answer == RightsAnswer::Cancel) return false;
        if (answer == RightsAnswer::RestartElevated) {
            view_.SaveMainSettings();  // the elevated start reads the same plan
            const std::string options = ElevatedRestartOptions(SageNo);
            const uint32_t error =
                elevatedRestart_ ? elevatedRestart_(options) : AdminRightsSeam.Get().StartElevated(options);
            if (error != 0) {
                AddLog(ElevatedRestartFailedLine(error));
                return false;
            }
            AddLog(ElevatedRestartLine());
            view_.Unload();
            return false;
        }
    }
    line = WithoutRightsLine(needing);
    return true;
}

void NightRun::NoteInterruption(Interruption why) {
    if (!running_ || finishReached_) return;
    stopped_ = true;
    AddLog(RunEventLine(RunEvent::Cut(why)));
    events_.OnInterrupted(why);
}

std::vector<ResultKind> NightRun::ResultKinds() const {
    std::vector<ResultKind> kinds;
    for (const TaskResult& result : progress_.Results) kinds.push_back(result.Kind);
    return kinds;
}

void NightRun::PutBack() {
    if (screenSaverOffByRun_) {
        AddLog("スクリーンセーバーの起動抑止解除");
        SetScreenSaveActive(true);
    }
    if (awakeByRun_) {
        AddLog("スリープ抑止解除");
        KeepSystemAwake(false);
    }
}

LRESULT NightRun::AnswerHandOver() {
    const LRESULT answer = AnswerAutoRunHandOver(running_);
    if (answer == HandOverAccepted) {
        handOverPending_ = true;
        handOverSince_ = TickCount();
    }
    return answer;
}

bool NightRun::HandOverWaits(bool windowIdle) {
    if (!handOverPending_ || running_ || windowIdle) return false;
    if (TickCount() - handOverSince_ < HandOverWaitLimitMs) return true;
    handOverPending_ = false;
    AddLog(HandOverGivenUpLine());
    AddToLastRunLog(HandOverGivenUpLine());
    return false;
}

void NightRun::TakeHandOver() {
    const bool start = handOverPending_ && !running_;
    handOverPending_ = false;
    spreadPending_ = start;
    if (start) Run();
}

void NightRun::DoEvents() { dt::DoEvents(); }

void NightRun::SetScreenSaveActive(bool active) {
    System().SetScreenSaveActive(active);
    screenSaverOffByRun_ = !active;
}

void NightRun::KeepSystemAwake(bool awake) {
    System().KeepSystemAwake(awake);
    awakeByRun_ = awake;
}

uint32_t NightRun::TickCount() { return GetTickCount(); }

void NightRun::ShowRunProgress(const RunProgress& progress) {
    progress_ = progress;
    view_.ShowRunProgress(progress);
    events_.OnProgress(progress);
}

bool NightRun::RunFinishAction() {
    finishReached_ = true;
    guard_.Release();  // the finish action is the program's own from here
    delivery_.RunOver();  // before a finish action that may end the session
    auto step = FinishStepFor(finish_.Action, finish_.Force);
    if (!step) return true;
    // The closing message says how the tasks went when any did not end normally.
    std::vector<std::string> lines;
    for (const TaskResult& result : progress_.Results) lines.push_back(result.Line);
    if (step->What == FinishStep::Message) step->MessageText = ClosingMessageText(ResultKinds(), lines);
    return PerformFinishStep(
        view_.Owner(), *step, finish_.Force, finish_.CountdownSeconds,
        [this](const std::string& caption) { view_.SetCaption(caption); }, [this] { return cancelRequested_; });
}

}  // namespace dt
