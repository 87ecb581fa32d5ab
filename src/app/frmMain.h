#pragma once
// The main window: the task list with the finish-action row, the buttons
// and the menus; it shows the night (NightRun) and forwards the user's
// commands to it.
#include <functional>
#include <optional>
#include <string>

#include "platform/CheckListBox.h"
#include "platform/FormLayout.h"
#include "platform/WindowBase.h"
#include "app/NightRun.h"
#include "app/RunStatusView.h"
#include "res/resource.h"

namespace dt {

class frmMain : public WindowBase, private NightView {
public:
    const char* HelpPage() const override { return "mainwindow.htm"; }
    enum : int {
        IdLabel = 100,
        IdLstTask,
        IdCmdMoveUp,
        IdCmdSetting,
        IdCmdMoveDown,
        IdCmdRun,
        IdCmdCancel,
        IdLinSeparator,
        IdLblStatus,
        IdLblStatusRight,
        IdLblFinish,
        IdMnuScreenSaverOff = IDM_SCREEN_SAVER_OFF,
        IdMnuAutoEnd = IDM_AUTO_END,
        IdMnuTaskCustomTaskUsual1 = IDM_CUSTOM_TASK_1,  // .. +8
        IdMnuTaskRescan = IDM_RESCAN,
        IdMnuLogWindowShow = IDM_LOG_WINDOW_SHOW,
        IdMnuHelpShow = IDM_HELP_SHOW,
        IdMnuHomePage = IDM_HOME_PAGE,
        IdMnuAbout = IDM_ABOUT,
        IdMnuLastRunLogOpen = IDM_LAST_RUN_LOG_OPEN,
        IdMnuTaskTimeLimit = IDM_TASK_TIME_LIMIT,
        IdMnuSchedule = IDM_SCHEDULE,
    };
    // Set at build time (DT_HOMEPAGE_URL); without one the menu item opens
    // the help's start page rather than an address that leads nowhere.
    static const char* const HomePageAddress;
    // Ticks until a night handed over by a second start with /AUTORUN can
    // start (AutoRunHandOver).
    static constexpr UINT_PTR HandedOverRunTimer = 1;

    // showLog: shows the log window. unloaded(duringRun): called once the
    // window has saved and released everything, to end the program.
    // beginRunRecord: called as each run starts, before its first line.
    frmMain(std::function<void()> showLog, std::function<void(bool duringRun)> unloaded,
            std::function<std::optional<std::string>()> beginRunRecord = {});
    ~frmMain() override;

    // Creates the window and runs its load; under autoRun the window is
    // shown and the run sequence runs before Load returns.
    bool Load(bool autoRun = false);
    // The status line's words on the last run (LastRunReportLine), shown as the window loads.
    void SetLastRun(std::optional<StatusLine> line) { lastRun_ = std::move(line); }
    void Unload() override;

    // Fills the list from the tasks; the finish row last, ticked as given.
    void TaskListInitialize(bool finishTicked);
    void LoadMainSettings();
    void SaveMainSettings() override;
    void ShowFinishLabel();
    // The finish-action dialog; OK keeps the choice.
    void EditFinish();
    void RowClick();
    void Run(bool attended) { night_.Run(attended); }
    void Cancel();
    void SetEditMode(bool enabled) override;
    void MoveRow(bool up);
    void ShowSettings();
    void Rescan();
    // The system said policies changed: read again at once, or when the run
    // or the open dialog is over.
    void OnPolicyChange();
    void ApplyPendingPolicies();
    void ToggleCustomTask(int k);  // 1..9
    // The time-limit dialog; OK stores TaskTimeLimit and RunTimeLimit.
    void EditTaskTimeLimit();
    // What a run changed of the system (the screen saver, the system kept
    // awake), put back when the run cannot end as it should.
    void PutBackAfterRun() { night_.PutBack(); }
    NightRun& Night() { return night_; }

    CheckListBox& TaskList() { return lstTask_; }
    const FormLayout& Layout() const { return layout_; }
    short FinishRow() const { return finishRow_; }
    bool MenuChecked(int id) const;
    void SetMenuChecked(int id, bool checked);
    bool MenuEnabled(int topLevelPosition) const;
    const RunStatusView& Status() const { return status_; }
    HWND Control(int id) const { return GetDlgItem(Handle(), id); }
    bool Running() const { return night_.Running(); }
    bool CancelRequested() const { return night_.CancelAsked(); }
    bool PreTranslateMessage(MSG& msg) override;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // What the night asks of the window that shows it.
    HWND Owner() override { return Handle(); }
    bool ScreenSaverOffTicked() override { return MenuChecked(IdMnuScreenSaverOff); }
    bool AutoEndTicked() override { return MenuChecked(IdMnuAutoEnd); }
    void SetCaption(const std::string& caption) override;
    void ShowRunProgress(const RunProgress& progress) override;
    void ShowRecordProblem(const std::optional<std::string>& line) override { status_.NoteRecordProblem(line); }
    void ShowStatusLine(const StatusLine& line) override { status_.ShowLine(line); }

    void OnCommand(int id, int code);
    void OnInitMenuPopup(HMENU popup);
    void RelabelCustomTaskMenu(bool setTicks);
    std::string RowLabel(int row) const;
    // The row as the plan has it now: its text, tick and whether the tick is fixed.
    void ShowRow(int row);
    void OnKeyDown(WPARAM key);
    bool OnRowMoveKey(const MSG& msg);
    void OnHandedOverRunTimer();

    std::function<void()> showLog_;
    std::function<void(bool)> unloaded_;
    FormLayout layout_;
    CheckListBox lstTask_;
    RunStatusView status_;
    std::optional<StatusLine> lastRun_;
    HMENU customMenu_ = nullptr;
    HMENU logMenu_ = nullptr;
    short finishRow_ = 0;
    bool unloadDone_ = false;
    bool policiesPending_ = false;
    NightRun night_;
};

}  // namespace dt
