#pragma once
// The night as one object: a run of the ticked tasks and its finish action.
// It owns the run's state (going, the user's キャンセル, the finish action
// reached), what the run changed of the system (the screen saver, the
// system kept awake) and puts it back, the finish choice and its step, the
// results as they come, and a night handed over by a second start. The run
// sequence (RunTaskSequence) is its procedure. The window that shows it
// answers NightView and forwards the user's commands.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/FinishActionRules.h"
#include "app/NightEventLog.h"
#include "app/NightGuard.h"
#include "app/RecordDelivery.h"
#include "app/RunEvents.h"
#include "app/RunSequence.h"
#include "app/TaskRows.h"

namespace dt {

// What the night needs of the window that shows it: the plan as it shows
// it (its rows and ticks, the two options), the run's face (edit mode,
// caption, progress), and saving and closing.
class NightView {
public:
    virtual ~NightView() = default;
    // Owns the countdown and the closing message.
    virtual HWND Owner() = 0;
    virtual void SetEditMode(bool enabled) = 0;
    virtual void SaveMainSettings() = 0;
    virtual bool ScreenSaverOffTicked() = 0;
    virtual bool AutoEndTicked() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void ShowRunProgress(const RunProgress& progress) = 0;
    // The run's record cannot be written (the line that says why), or can (nothing).
    virtual void ShowRecordProblem(const std::optional<std::string>& line) = 0;
    // A line of the night's own before its tasks (the spread start's wait).
    virtual void ShowStatusLine(const StatusLine& line) = 0;
    // Saves everything and ends the program.
    virtual void Unload() = 0;
};

class NightRun : private RunHost {
public:
    // beginRecord: called as each run starts, before its first line; the
    // line that says why the record cannot be written, if it cannot.
    NightRun(NightView& view, std::function<std::optional<std::string>()> beginRecord);

    // The plan: the list shows it and edits it; the run reads it.
    TaskRows& Rows() { return rows_; }
    const TaskRows& Rows() const { return rows_; }
    const FinishChoice& Finish() const { return finish_; }
    void SetFinish(const FinishChoice& choice) { finish_ = choice; }

    // The whole run; returns when it is over, unless it ends the program.
    // attended: the user started it (実行), so a question may be asked;
    // otherwise (/AUTORUN, a handed-over night) no box is shown.
    void Run(bool attended = false);
    // How the program starts itself again elevated, with these options, for
    // the same run (Main lets its single-instance guard go for it); 0 when it
    // started, else the system's error. Unset: AdminRights starts it.
    void SetElevatedRestart(std::function<uint32_t(const std::string&)> restart) {
        elevatedRestart_ = std::move(restart);
    }
    // The user's キャンセル: the running task runs to its end, nothing after it.
    void Cancel() {
        cancelRequested_ = true;
        stopped_ = stopped_ || running_;
    }
    bool Running() const { return running_; }
    bool CancelAsked() const { return cancelRequested_; }
    // How the last run went, as the program's exit code under /AUTORUN
    // (NightExitCodeOf); ExitNotStarted before any run.
    int ExitCode() const { return NightExitCodeOf(ran_, stopped_, ResultKinds()); }
    // The run is cut short (the window closed, the session ends): said in
    // the record unless the finish action had begun (then the end is its own).
    void NoteInterruption(Interruption why);
    // What the run changed of the system, put back when the run cannot end
    // as it should (closed in the middle, left by a fault).
    void PutBack();
    // The program ends during the run by the user's choice (its window
    // closed) or the session's end: the guard is not needed for that.
    void LetGuardGo() { guard_.Release(); }

    // A night handed over by a second start with /AUTORUN: the answer to it.
    LRESULT AnswerHandOver();
    // Asked at each tick while a handed-over night waits: true while it must
    // wait longer (the window is not idle: a dialog or a box is open). Past
    // HandOverWaitLimitMs the night is given up, with a line in the record:
    // a 02:00 night does not start at 09:00 when the user closes the dialog.
    bool HandOverWaits(bool windowIdle);
    // The wait is over: the handed-over night runs, unless a run the user
    // started meanwhile was the night's.
    void TakeHandOver();

private:
    // RunHost: the system's side here, the window's through the view.
    void SetEditMode(bool enabled) override { view_.SetEditMode(enabled); }
    void SaveMainSettings() override { view_.SaveMainSettings(); }
    void DoEvents() override;
    int RowCount() override { return rows_.Count(); }
    bool RowTicked(int row) override { return rows_.Ticked(row); }
    std::vector<size_t> RowTasks(int row) override { return rows_.At(row).Tasks; }
    bool ScreenSaverOffTicked() override { return view_.ScreenSaverOffTicked(); }
    bool AutoEndTicked() override { return view_.AutoEndTicked(); }
    void SetScreenSaveActive(bool active) override;
    void KeepSystemAwake(bool awake) override;
    uint32_t TickCount() override;
    void SetCaption(const std::string& caption) override { view_.SetCaption(caption); }
    void ShowRunProgress(const RunProgress& progress) override;
    bool CancelRequested() override { return cancelRequested_; }
    void ClearCancelRequested() override { cancelRequested_ = false; }
    bool RunFinishAction() override;
    void Unload() override {
        delivery_.RunOver();
        view_.Unload();
    }
    // An unattended night's start put off by its computer's offset
    // (StartSpread), the status line counting down; キャンセル ends the wait.
    void WaitSpreadStart();

    // Before a run without an administrator's rights that ticked tasks need:
    // the line for the record (empty: nothing to say), or false when the run
    // does not take place here (the user cancelled, or it was restarted elevated).
    bool ReadyWithoutRights(bool attended, std::string& line);

    NightView& view_;
    std::function<std::optional<std::string>()> beginRecord_;
    std::function<uint32_t(const std::string&)> elevatedRestart_;
    TaskRows rows_;
    FinishChoice finish_;
    RunProgress progress_;  // the run's results so far
    bool running_ = false;
    bool cancelRequested_ = false;
    bool finishReached_ = false;  // the finish action has begun: the session's end is its own
    std::vector<ResultKind> ResultKinds() const;
    bool ran_ = false;
    bool stopped_ = false;  // キャンセル, or cut short before its finish action
    bool handOverPending_ = false;
    uint32_t handOverSince_ = 0;
    bool screenSaverOffByRun_ = false;
    bool awakeByRun_ = false;
    NightGuard guard_;  // for a run with a finish action, until it needs none
    NightEventLog events_;
    RecordDelivery delivery_;
    bool spreadPending_;  // the next run is an unattended night's (/AUTORUN, a handed-over night)
};

}  // namespace dt
