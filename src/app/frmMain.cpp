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

const clsTaskList* TaskOfRow(const CheckListBox& list, int row) {
    if (row < 0 || row >= list.Count()) return nullptr;
    const LPARAM index = list.Data(row);
    if (index < 0 || index >= static_cast<LPARAM>(TaskLists.size())) return nullptr;
    return &TaskLists[static_cast<size_t>(index)];
}

}  // namespace

frmMain::frmMain(std::function<void()> showLog, std::function<void(bool)> unloaded,
                 std::function<void()> beginRunRecord)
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
    const clsTaskList* task = TaskOfRow(lstTask_, row);
    return task ? TaskRowLabel(task->TaskName(), task->TaskType() == KindCustom) : std::string();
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
    for (const TaskRow& row : plan.Rows) lstTask_.AddItem(row.Label, row.TaskIndex, row.Ticked);
    RelabelCustomTaskMenu(true);
    finishRow_ = static_cast<short>(lstTask_.Count());
    lstTask_.AddItem("シャットダウン", -1, finishTicked);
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
    const std::string line = FinishLineText(night_.Finish().Action, night_.Finish().Force, lstTask_.Checked(finishRow_));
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
    ShowFinishLabel();
}

void frmMain::SaveMainSettings() {
    for (const clsTaskList& task : TaskLists) {
        const int16_t row = task.ListIndex();
        if (row >= 0 && task.Exist()) {
            task.RunEnabled(lstTask_.Checked(row));
            task.PrivateSaveSetting();
        }
    }
    MainSettings settings;
    settings.RunShutdown = lstTask_.Checked(finishRow_);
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
    if (r != finishRow_)
        if (const clsTaskList* task = TaskOfRow(lstTask_, r)) task->RunEnabled(lstTask_.Checked(r));
    bool anyTicked = false;
    for (int i = 0; i < lstTask_.Count(); ++i) anyTicked = anyTicked || lstTask_.Checked(i);
    EnableWindow(Control(IdCmdRun), anyTicked);
}

void frmMain::MoveRow(bool up) {
    const int r = lstTask_.Selected();
    const auto target = RowMoveTarget(r, lstTask_.Count(), up);
    if (!target) {
        System().Beep();
        return;
    }
    const int t = *target;
    status_.ClearMarks();
    const clsTaskList* moving = TaskOfRow(lstTask_, r);
    const clsTaskList* other = TaskOfRow(lstTask_, t);
    if (moving) moving->ListIndex(static_cast<int16_t>(t));
    if (other) other->ListIndex(static_cast<int16_t>(r));
    const LPARAM data = lstTask_.Data(r);
    lstTask_.SetData(r, lstTask_.Data(t));
    lstTask_.SetData(t, data);
    const bool tick = lstTask_.Checked(r);
    lstTask_.SetChecked(r, lstTask_.Checked(t));
    lstTask_.SetChecked(t, tick);
    for (int row : {r, t}) {
        if (const clsTaskList* task = TaskOfRow(lstTask_, row)) task->RunEnabled(lstTask_.Checked(row));
        lstTask_.SetText(row, RowLabel(row));
    }
    lstTask_.Select(t);
    RowClick();
}

void frmMain::ShowSettings() {
    status_.ClearMarks();
    RememberFocus();
    EnableWindow(Handle(), FALSE);
    const int r = lstTask_.Selected();
    if (r >= 0) {
        // Copies: a settings dialog must not pull the list from under this loop.
        const std::vector<clsTaskList> tasks = TaskLists;
        for (const clsTaskList& task : tasks) {
            if (task.ListIndex() != r) continue;
            task.ShowSetting();
            lstTask_.SetText(r, TaskRowLabel(task.TaskName(), task.TaskType() == KindCustom));
        }
    }
    RelabelCustomTaskMenu(false);
    if (r == finishRow_) EditFinish();
    EnableWindow(Handle(), TRUE);
    SetActiveWindow(Handle());
    RestoreFocus();
}

void frmMain::Rescan() {
    SaveMainSettings();
    ReleaseAllTasks();
    BuildTaskLists();
    // The stored tick: the rescan shows what was saved just before it.
    TaskListInitialize(MainSettings::Read().RunShutdown);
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
        if (code == CheckListBox::CheckChanged) {
            status_.ClearMarks();
            ShowFinishLabel();
        }
        if (code == LBN_SELCHANGE || code == CheckListBox::CheckChanged) RowClick();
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
