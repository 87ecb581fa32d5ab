#include "app/frmMain.h"

#include <exception>
#include <vector>

#include "platform/CallbackBoundary.h"
#include "platform/ControlTable.h"
#include "platform/HelpViewer.h"
#include "platform/MessagePump.h"
#include "platform/ProgramFolder.h"
#include "platform/TextConv.h"
#include "platform/Twips.h"
#include "platform/WindowIcons.h"
#include "usertasks/basCustom.h"
#include "core/AppLog.h"
#include "core/AppSettings.h"
#include "app/FinishActionRules.h"
#include "app/FinishActionStep.h"
#include "app/LastRunLog.h"
#include "app/AutoRunHandOver.h"
#include "app/MainSettings.h"
#include "core/FleetSettings.h"
#include "core/Options.h"
#include "core/Policies.h"
#include "app/RunEvents.h"
#include "core/SessionEnd.h"
#include "core/SystemActions.h"
#include "app/TaskListBuild.h"
#include "app/TaskListOrder.h"
#include "platform/TextRules.h"
#include "platform/ValueText.h"
#include "core/basApps.h"
#include "app/basWindowPos.h"
#include "app/frmFinish.h"
#include "app/ScheduleSetting.h"
#include "app/frmTimeLimit.h"
#include "about/frmAbout.h"
#include "mmcdefrag/basDusktender2000.h"
#include "res/resource.h"

namespace dt {

const char* const frmMain::HomePageAddress = DT_HOMEPAGE_URL;

namespace {

const int kWidth = 4335, kHeight = 3705;

// Designed places and sizes, in twips, in tab order. The two lines of the
// etched separator (button shadow at 2835, highlight at 2850) are one
// etched static control, as wide as the window. The label is as wide as the list and never wraps:
// at 1455 twips the Japanese UI font pushed "(L)" onto a hidden second line.
// Its mnemonic is K: L is the log's (the key and the menu ログ(&L)).
// Under the list, the finish action in words (a click opens its dialog),
// then the status line, two rows high: the last run's summary is longer
// than the window is wide. A click on it opens the run's record.
const ControlSpec kControls[] = {
    {frmMain::IdLabel, L"STATIC", "実行するタスク(&K)", SS_LEFTNOWORDWRAP, 0, {120, 120, 3135, 255}},
    {frmMain::IdLstTask, L"LISTBOX", "", CheckListBox::Style, 0, {120, 360, 3135, 1815}},
    {frmMain::IdCmdMoveUp, L"BUTTON", "↑", BS_PUSHBUTTON | WS_TABSTOP, 0, {3360, 360, 855, 375}},
    {frmMain::IdCmdSetting, L"BUTTON", "設定(&S)", BS_PUSHBUTTON | WS_TABSTOP, 0, {3360, 840, 855, 855}},
    {frmMain::IdCmdMoveDown, L"BUTTON", "↓", BS_PUSHBUTTON | WS_TABSTOP, 0, {3360, 1800, 855, 375}},
    {frmMain::IdLblFinish, L"STATIC", "", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY, 0, {120, 2235, 4095, 255}},
    {frmMain::IdLblStatus, L"STATIC", "", SS_LEFT | SS_EDITCONTROL | SS_NOPREFIX | SS_NOTIFY, 0,
     {120, 2520, 4095, 480}},
    {frmMain::IdLblStatusRight, L"STATIC", "", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY, 0,
     {120, 2520, 4095, 240}},
    {frmMain::IdLinSeparator, L"STATIC", "", SS_ETCHEDHORZ, 0, {0, 3090, kWidth, 30}},
    {frmMain::IdCmdRun, L"BUTTON", "実行(&R)", BS_PUSHBUTTON | WS_TABSTOP, 0, {120, 3210, 4095, 375}},
    {frmMain::IdCmdCancel, L"BUTTON", "キャンセル(&C)", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 0,
     {120, 3210, 4095, 375}},
};
// Top-level menus switched off during a run; "ログ(&L)" (position 2) never is.
const UINT kEditMenus[] = {0, 1, 3};

// Where the submenus stand in the menu bar of the resources.
const int kTasksMenu = 1;
const int kCustomTasksMenu = 0;  // in kTasksMenu
const int kLogMenu = 2;

// The task a row shows (the first, should a row hold more).
const clsTaskList* TaskOfRow(const TaskRows& rows, int row) {
    const std::vector<size_t>& tasks = rows.At(row).Tasks;
    return tasks.empty() || tasks.front() >= TaskLists.size() ? nullptr : &TaskLists[tasks.front()];
}

}  // namespace

frmMain::frmMain(std::function<void()> showLog, std::function<void(bool)> unloaded,
                 std::function<std::optional<std::string>()> beginRunRecord)
    : showLog_(std::move(showLog)), unloaded_(std::move(unloaded)), night_(*this, std::move(beginRunRecord)) {}

// The window goes first, while the list that subclasses its child still lives.
frmMain::~frmMain() { Destroy(); }

bool frmMain::Load(bool autoRun) {
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_DUSKTENDER));
    HMENU menu = LoadMenuW(instance, MAKEINTRESOURCEW(IDR_MAIN_MENU));
    if (!menu || !CreateTopLevel(L"DusktenderMain", AppTitle, style, WS_EX_CONTROLPARENT, TwipsToPixelsX(kWidth),
                                 TwipsToPixelsY(kHeight), nullptr, menu, icon))
        return false;
    customMenu_ = GetSubMenu(GetSubMenu(menu, kTasksMenu), kCustomTasksMenu);
    logMenu_ = GetSubMenu(menu, kLogMenu);
    if (!layout_.Create(Handle(), kControls, kWidth, kHeight) || !lstTask_.Attach(Control(IdLstTask))) return false;
    SetWindowIcons(Handle(), IDI_DUSKTENDER, layout_.Dpi());
    ShowWindow(Control(IdCmdCancel), SW_HIDE);
    status_.Attach(Handle(), Control(IdLblStatus), Control(IdLblStatusRight), lstTask_);
    status_.ShowLastRun(lastRun_);

    LoadMainSettings();
    // The defragmenter's dialog walk starts over the top-level windows.
    EnumMode = 0;
    SetCaption(AppTitle);
    RestoreWindowPos(Handle(), AppTitle);
    if (autoRun) {
        ShowWindow(Handle(), SW_SHOWNORMAL);
        UpdateWindow(Handle());
        Run(false);
    }
    return true;
}

// The window sees every key before its controls do (the log key), and a
// bare letter stays with the control that has the focus (the list's
// type-ahead): only Alt and a letter presses a button, so R alone never
// starts an unattended run.
bool frmMain::PreTranslateMessage(MSG& msg) {
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) OnKeyDown(msg.wParam);
    // Alt+L has shown the log: it does not also drop the menu ログ(&L) down
    // (Alt, then L, still does).
    if (msg.message == WM_SYSKEYDOWN && msg.wParam == 'L') return true;
    if (OnRowMoveKey(msg)) return true;
    if (msg.message == WM_CHAR) {
        DispatchMessageW(&msg);
        return true;
    }
    return WindowBase::PreTranslateMessage(msg);
}

void frmMain::OnKeyDown(WPARAM key) {
    if (key == 'L' && showLog_) showLog_();  // with or without Shift, Ctrl or Alt
}

// Alt+↑ and Alt+↓ move the selected row as the buttons do, while they can.
bool frmMain::OnRowMoveKey(const MSG& msg) {
    if (msg.message != WM_SYSKEYDOWN || (msg.wParam != VK_UP && msg.wParam != VK_DOWN)) return false;
    const bool up = msg.wParam == VK_UP;
    if (!Running() && IsWindowEnabled(Control(up ? IdCmdMoveUp : IdCmdMoveDown))) MoveRow(up);
    return true;
}

bool frmMain::MenuChecked(int id) const {
    return (GetMenuState(GetMenu(Handle()), static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void frmMain::SetMenuChecked(int id, bool checked) {
    CheckMenuItem(GetMenu(Handle()), static_cast<UINT>(id), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool frmMain::MenuEnabled(int topLevelPosition) const {
    const UINT state = GetMenuState(GetMenu(Handle()), static_cast<UINT>(topLevelPosition), MF_BYPOSITION);
    return (state & (MF_DISABLED | MF_GRAYED)) == 0;
}

std::string frmMain::RowLabel(int row) const {
    const clsTaskList* task = TaskOfRow(night_.Rows(), row);
    return task ? TaskRowLabel(task->TaskName(), task->TaskType() == KindCustom) : std::string();
}

void frmMain::ShowRow(int row) {
    lstTask_.SetText(row, row == night_.Rows().FinishRow() ? lstTask_.Text(row) : RowLabel(row));
    lstTask_.SetChecked(row, night_.Rows().Ticked(row));
    lstTask_.SetFixed(row, night_.Rows().At(row).Fixed);
}

void frmMain::TaskListInitialize(bool finishTicked) {
    AddLog("TaskListInitialize開始");
    lstTask_.Reset();
    std::vector<TaskSnapshot> tasks;
    for (const clsTaskList& task : TaskLists)
        tasks.push_back({task.TaskName(), task.Exist(), task.ListIndex(), task.TaskType() == KindCustom,
                         task.RunEnabled()});
    const TaskListPlan plan = PlanTaskList(tasks);
    for (size_t j = 0; j < TaskLists.size(); ++j) TaskLists[j].ListIndex(plan.ListIndexes[j]);
    for (const std::string& line : plan.LogLines) AddLog(line);
    std::vector<TaskRows::Row> rows;
    for (const TaskRow& row : plan.Rows) {
        const auto task = static_cast<size_t>(row.TaskIndex);
        rows.push_back({{task}, row.Ticked, TaskLists[task].RunEnabledFixed()});
    }
    night_.Rows().Reset(std::move(rows), {{}, finishTicked, OptionSetByPolicy(Option::RunShutdown)});
    for (int row = 0; row < night_.Rows().Count(); ++row) {
        const bool finish = row == night_.Rows().FinishRow();
        lstTask_.AddItem(finish ? "シャットダウン" : RowLabel(row), 0, night_.Rows().Ticked(row));
        lstTask_.SetFixed(row, night_.Rows().At(row).Fixed);
    }
    RelabelCustomTaskMenu(true);
    finishRow_ = static_cast<short>(night_.Rows().FinishRow());
    ShowFinishLabel();
    lstTask_.Select(0);
    RowClick();
    AddLog("TaskListInitialize終了");
}

void frmMain::RelabelCustomTaskMenu(bool setTicks) {
    for (const CustomTaskMenuItem& item : CustomTaskMenuItems(CustomTaskMenuSlots())) {
        const int id = IdMnuTaskCustomTaskUsual1 + item.Offset;
        // The caption alone: the item keeps its tick.
        std::wstring caption = Widen(item.Caption);
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING;
        info.dwTypeData = caption.data();
        SetMenuItemInfoW(customMenu_, static_cast<UINT>(id), FALSE, &info);
        if (setTicks) SetMenuChecked(id, item.Ticked);
    }
}

void frmMain::ShowFinishLabel() {
    if (const auto label = FinishLabel(night_.Finish().Action, night_.Finish().Force))
        lstTask_.SetText(finishRow_, *label);
    // The finish row may be below the list's fold: the line keeps it in sight.
    const std::string line =
        FinishLineText(night_.Finish().Action, night_.Finish().Force, night_.Rows().Ticked(finishRow_));
    if (GetWindowTextUtf8(Control(IdLblFinish)) != line) SetWindowTextUtf8(Control(IdLblFinish), line);
}

void frmMain::EditFinish() {
    FinishChoice choice = night_.Finish();
    if (ShowFinishDialog(Handle(), choice)) {
        night_.SetFinish(choice);
        // The scheduler must not end the night before the limit and the finish action.
        KeepScheduledNightInStep(ReadRunTimeLimitMinutes(), choice.CountdownSeconds);
    }
    ShowFinishLabel();
}

void frmMain::LoadMainSettings() {
    const MainSettings settings = MainSettings::Read();
    TaskListInitialize(settings.RunShutdown);
    night_.SetFinish(settings.Finish);
    SetMenuChecked(IdMnuScreenSaverOff, settings.ScreenSaverOff);
    SetMenuChecked(IdMnuAutoEnd, settings.AutoEnd);
    EnableMenuItem(GetMenu(Handle()), IdMnuScreenSaverOff,
                   OptionSetByPolicy(Option::ScreenSaverOff) ? MF_GRAYED : MF_ENABLED);
    EnableMenuItem(GetMenu(Handle()), IdMnuAutoEnd, OptionSetByPolicy(Option::AutoEnd) ? MF_GRAYED : MF_ENABLED);
    ShowFinishLabel();
}

void frmMain::SaveMainSettings() {
    // Each task keeps its row and tick in its own stored settings.
    const TaskRows& rows = night_.Rows();
    for (int row = 0; row < rows.FinishRow(); ++row) {
        for (size_t index : rows.At(row).Tasks) {
            if (index >= TaskLists.size() || !TaskLists[index].Exist()) continue;
            TaskLists[index].ListIndex(static_cast<int16_t>(row));
            TaskLists[index].RunEnabled(rows.Ticked(row));
            TaskLists[index].PrivateSaveSetting();
        }
    }
    MainSettings settings;
    settings.RunShutdown = rows.Ticked(rows.FinishRow());
    settings.Finish = night_.Finish();
    settings.ScreenSaverOff = MenuChecked(IdMnuScreenSaverOff);
    settings.AutoEnd = MenuChecked(IdMnuAutoEnd);
    settings.Save();
    SaveWindowPos(Handle(), AppTitle);
}

void frmMain::RowClick() {
    const int r = lstTask_.Selected();
    const bool movable = r != -1 && r != finishRow_;
    EnableWindow(Control(IdCmdMoveUp), movable);
    EnableWindow(Control(IdCmdMoveDown), movable);
    // The list's tick is the user's edit of the plan; a fixed row's goes back.
    if (r >= 0 && !night_.Rows().SetTicked(r, lstTask_.Checked(r))) lstTask_.SetChecked(r, night_.Rows().Ticked(r));
    EnableWindow(Control(IdCmdRun), night_.Rows().AnyTicked());
}

void frmMain::MoveRow(bool up) {
    const int r = lstTask_.Selected();
    const auto target = night_.Rows().Move(r, up);
    if (!target) {
        System().Beep();
        return;
    }
    status_.ClearMarks();
    ShowRow(r);
    ShowRow(*target);
    lstTask_.Select(*target);
    RowClick();
}

void frmMain::ShowSettings() {
    status_.ClearMarks();
    RememberFocus();
    EnableWindow(Handle(), FALSE);
    const int r = lstTask_.Selected();
    if (r >= 0) {
        // Copies: a settings dialog must not pull the list from under this loop.
        std::vector<clsTaskList> tasks;
        for (size_t index : night_.Rows().At(r).Tasks)
            if (index < TaskLists.size()) tasks.push_back(TaskLists[index]);
        for (const clsTaskList& task : tasks) {
            task.ShowSetting();
            lstTask_.SetText(r, TaskRowLabel(task.TaskName(), task.TaskType() == KindCustom));
        }
    }
    RelabelCustomTaskMenu(false);
    if (r == finishRow_) EditFinish();
    EnableWindow(Handle(), TRUE);
    SetActiveWindow(Handle());
    RestoreFocus();
    ApplyPendingPolicies();
}

void frmMain::Rescan() {
    SaveMainSettings();
    ReleaseAllTasks();
    BuildTaskLists();
    // The stored tick: the rescan shows what was saved just before it.
    TaskListInitialize(MainSettings::Read().RunShutdown);
}

void frmMain::OnPolicyChange() {
    policiesPending_ = true;
    ApplyPendingPolicies();
}

void frmMain::ApplyPendingPolicies() {
    if (!policiesPending_ || Running() || !IsWindowEnabled(Handle())) return;
    policiesPending_ = false;
    const int runLimit = ReadRunTimeLimitMinutes();
    const int countdown = night_.Finish().CountdownSeconds;
    const int spread = ReadStartSpreadMinutes();
    // Saved under the snapshot they were read with: what a policy set stays the user's own in the store.
    SaveMainSettings();
    // The system repeats the broadcast at each refresh of its policies: the
    // list is made again (plug-ins scanned again) only when ours changed.
    if (!Policies().Reload()) return;
    ReleaseAllTasks();
    BuildTaskLists();
    LoadMainSettings();
    if (ReadRunTimeLimitMinutes() != runLimit || night_.Finish().CountdownSeconds != countdown ||
        ReadStartSpreadMinutes() != spread)
        KeepScheduledNightInStep(ReadRunTimeLimitMinutes(), night_.Finish().CountdownSeconds);
}

void frmMain::ToggleCustomTask(int k) {
    clsCustom* slot = CustomTaskSlot(k);
    if (!slot) return;
    slot->Exist(!slot->Exist());
    SetMenuChecked(IdMnuTaskCustomTaskUsual1 + CustomTaskMenuOffset(k), slot->Exist());
    // Stored now, so that a file that cannot be written is said at once.
    slot->SaveSettingNow(Handle());
    Rescan();
}

void frmMain::Cancel() {
    night_.Cancel();
    status_.ShowCancelled();
    EnableWindow(Control(IdCmdCancel), FALSE);
    SetCaption("実行中のタスクの終了待機中");
    DoEvents();
}

void frmMain::SetEditMode(bool enabled) {
    if (!enabled) RememberFocus();  // the controls that go off lose it
    for (int id : {static_cast<int>(IdLstTask), static_cast<int>(IdCmdSetting), static_cast<int>(IdCmdMoveUp),
                   static_cast<int>(IdCmdMoveDown)})
        EnableWindow(Control(id), enabled);
    ShowWindow(Control(IdCmdRun), enabled ? SW_SHOW : SW_HIDE);
    EnableWindow(Control(IdCmdCancel), !enabled);
    ShowWindow(Control(IdCmdCancel), enabled ? SW_HIDE : SW_SHOW);
    HMENU bar = GetMenu(Handle());
    for (UINT position : kEditMenus) EnableMenuItem(bar, position, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
    DrawMenuBar(Handle());
    if (enabled && GetActiveWindow() == Handle()) RestoreFocus();
    if (enabled) ApplyPendingPolicies();
}

void frmMain::SetCaption(const std::string& caption) { SetWindowTextUtf8(Handle(), caption); }

void frmMain::ShowRunProgress(const RunProgress& progress) { status_.Show(progress, GetTickCount()); }

void frmMain::EditTaskTimeLimit() {
    TimeLimits limits{ReadTaskTimeLimitMinutes(), ReadRunTimeLimitMinutes()};
    if (!ShowTimeLimitDialog(Handle(), limits)) return;
    SaveTaskTimeLimitMinutes(limits.TaskMinutes);
    SaveRunTimeLimitMinutes(limits.RunMinutes);
    // The scheduler must not end the night before the limit and the finish action.
    KeepScheduledNightInStep(limits.RunMinutes, night_.Finish().CountdownSeconds);
    ApplyPendingPolicies();
}

void frmMain::Unload() {
    if (unloadDone_) return;
    unloadDone_ = true;
    // Closed in the middle of a run: the rest of the session gets its screen saver back.
    if (Running()) {
        night_.PutBack();
        night_.LetGuardGo();
    }
    SaveMainSettings();
    ReleaseAllTasks();
    if (unloaded_) unloaded_(Running());
}

void frmMain::OnCommand(int id, int code) {
    if (id == IdLstTask) {
        if (code == LBN_SELCHANGE || code == CheckListBox::CheckChanged) {
            status_.EndNotice();
            RowClick();
        }
        if (code == CheckListBox::CheckChanged) {
            status_.ClearMarks();
            ShowFinishLabel();
        }
        if (code == CheckListBox::CheckRefused) {
            System().Beep();
            status_.ShowNotice(SetByPolicyText);
        }
        return;
    }
    if (id == IdLblFinish) {
        // As 設定 on the finish row, which it selects so that the user sees whose settings open.
        if (code == STN_CLICKED && !Running() && IsWindowEnabled(Handle())) {
            lstTask_.Select(finishRow_);
            RowClick();
            ShowSettings();
        }
        return;
    }
    if (id == IdLblStatus || id == IdLblStatusRight) {
        if (code == STN_CLICKED && CanOpenLastRunLog()) System().OpenAsTextFile(Handle(), LastRunLogPath());
        return;
    }
    if (const auto k = CustomTaskOfMenuItem(id - IdMnuTaskCustomTaskUsual1)) {
        ToggleCustomTask(*k);
        return;
    }
    switch (id) {
    case IdCmdRun:
        if (!Running() && IsWindowEnabled(Control(IdCmdRun))) Run(true);
        break;
    case IdCmdCancel:
        if (Running()) Cancel();
        break;
    case IdCmdMoveUp:
    case IdCmdMoveDown:
        if (!Running()) MoveRow(id == IdCmdMoveUp);
        break;
    case IdCmdSetting:
        if (!Running()) ShowSettings();
        break;
    case IdMnuScreenSaverOff:
    case IdMnuAutoEnd:
        if (!OptionSetByPolicy(id == IdMnuAutoEnd ? Option::AutoEnd : Option::ScreenSaverOff))
            SetMenuChecked(id, !MenuChecked(id));
        break;
    case IdMnuTaskRescan:
        if (!Running()) Rescan();
        break;
    case IdMnuLogWindowShow:
        if (showLog_) showLog_();
        break;
    case IdMnuLastRunLogOpen:
        if (CanOpenLastRunLog()) System().OpenAsTextFile(Handle(), LastRunLogPath());
        break;
    case IdMnuHomePage:
        if (*HomePageAddress) {
            System().ShellOpen(Handle(), HomePageAddress, "");
            break;
        }
        [[fallthrough]];
    case IdMnuHelpShow:
        Help().Open(Handle(), "");
        break;
    case IdMnuAbout:
        ShowAboutBox(Handle());
        break;
    case IdMnuTaskTimeLimit:
        if (!Running()) EditTaskTimeLimit();
        break;
    case IdMnuSchedule:
        if (!Running()) EditSchedule(Handle(), night_.Finish().CountdownSeconds);
        break;
    }
}

// Asked each time the menu opens: the file comes with a finish action, and
// a program for it may be installed or removed meanwhile.
void frmMain::OnInitMenuPopup(HMENU popup) {
    if (popup != logMenu_) return;
    EnableMenuItem(logMenu_, IdMnuLastRunLogOpen, MF_BYCOMMAND | (CanOpenLastRunLog() ? MF_ENABLED : MF_GRAYED));
}

// The night a second start handed over runs once the window is idle: not
// inside a settings dialog or a box the user left open (a disabled window).
void frmMain::OnHandedOverRunTimer() {
    if (night_.HandOverWaits(IsWindowEnabled(Handle()) != FALSE)) return;  // asked again at the next tick
    KillTimer(Handle(), HandedOverRunTimer);
    night_.TakeHandOver();
}

LRESULT frmMain::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == AutoRunHandOverMessage()) {
        const LRESULT answer = night_.AnswerHandOver();
        // Started from a timer: the second start is not kept waiting for the run.
        if (answer == HandOverAccepted) SetTimer(Handle(), HandedOverRunTimer, 200, nullptr);
        return answer;
    }
    switch (msg) {
    case WM_TIMER:
        if (wParam == HandedOverRunTimer) OnHandedOverRunTimer();
        if (wParam == RunStatusView::Timer) status_.OnTimer(GetTickCount());
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
        if (const auto handled = lstTask_.OnParentMessage(msg, wParam, lParam)) return *handled;
        break;
    case WM_CLOSE:
        night_.NoteInterruption(Interruption::WindowClosed);
        Unload();
        return 0;
    case WmDpiChanged:
        layout_.OnDpiChanged(wParam, lParam);
        status_.Relayout();
        SetWindowIcons(Handle(), IDI_DUSKTENDER, layout_.Dpi());
        return 0;
    case WM_SETTINGCHANGE:
        if (lParam && lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"Policy") == 0) OnPolicyChange();
        break;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        NoteSessionEnd(wParam != 0);  // for the finish action waiting for it
        if (wParam) night_.NoteInterruption((lParam & ENDSESSION_LOGOFF) ? Interruption::LogOff : Interruption::Shutdown);
        if (wParam) Unload();
        return 0;
    }
    return Default(msg, wParam, lParam);
}

}  // namespace dt
