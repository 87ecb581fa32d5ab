#include "app/NightRun.h"

#include <exception>
#include <utility>
#include <vector>

#include "app/AutoRunHandOver.h"
#include "app/FinishActionStep.h"
#include "app/LastRunLog.h"
#include "app/StartSpreadRules.h"
#include "core/AppLog.h"
#include "core/AppSettings.h"
#include "core/FleetSettings.h"
#include "core/StartupValues.h"
#include "core/SystemActions.h"
#include "platform/CallbackBoundary.h"
#include "platform/MessagePump.h"
#include "platform/SharedFile.h"

namespace dt {

NightRun::NightRun(NightView& view, std::function<void()> beginRecord)
    : view_(view), beginRecord_(std::move(beginRecord)), spreadPending_(AutoRun) {}

void NightRun::Run() {
    if (beginRecord_) beginRecord_();
    delivery_.RunBegins();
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
