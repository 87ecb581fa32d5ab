#include "frmMain.h"

#include <vector>

#include "../platform/TextConv.h"
#include "../platform/Twips.h"
#include "AppLog.h"
#include "AppSettings.h"
#include "FinishActionRules.h"
#include "TaskListOrder.h"
#include "ValueText.h"
#include "basApps.h"
#include "basWindowPos.h"

namespace dt {

namespace {

struct ControlSpec {
    int Id;
    const wchar_t* ClassName;
    const char* Caption;
    DWORD Style;
    TwipsRect Place;
};

// Designed places and sizes, in twips.
const ControlSpec kControls[] = {
    {frmMain::IdLabel, L"STATIC", "実行するタスク(&L)", SS_LEFT, {120, 120, 1455, 255}},
    {frmMain::IdCmdMoveUp, L"BUTTON", "↑", BS_PUSHBUTTON | WS_TABSTOP, {3360, 360, 855, 375}},
    {frmMain::IdCmdSetting, L"BUTTON", "設定(&S)", BS_PUSHBUTTON | WS_TABSTOP, {3360, 840, 855, 855}},
    {frmMain::IdCmdMoveDown, L"BUTTON", "↓", BS_PUSHBUTTON | WS_TABSTOP, {3360, 1800, 855, 375}},
    {frmMain::IdCmdRun, L"BUTTON", "実行(&R)", BS_PUSHBUTTON | WS_TABSTOP, {120, 2400, 4095, 375}},
};
const TwipsRect kListPlace{120, 360, 3135, 1815};
const TwipsRect kCancelPlace{120, 2400, 4095, 375};

HMENU Popup(HMENU bar, const char* caption) {
    HMENU popup = CreatePopupMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), Widen(caption).c_str());
    return popup;
}

void Item(HMENU menu, int id, const std::string& caption) {
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(id), Widen(caption).c_str());
}

std::string CustomMenuCaption(const std::string& name, int k) {
    return name + "(&" + std::to_string(k) + ")";
}

}  // namespace

frmMain::frmMain(std::function<void()> showLog, std::function<void()> unloaded)
    : showLog_(std::move(showLog)), unloaded_(std::move(unloaded)) {}

bool frmMain::Load() {
    HMENU bar = CreateMenu();
    HMENU options = Popup(bar, "オプション(&O)");
    Item(options, IdMnuScreenSaverOff, "実行中はスクリーンセーバーを起動しない(&S)");
    Item(options, IdMnuAutoEnd, "全タスク完了時にDusktenderを終了する(&E)");
    HMENU tasks = Popup(bar, "タスク(&T)");
    customMenu_ = Popup(tasks, "カスタムタスク(&C)");
    for (int k = 1; k <= 9; ++k) Item(customMenu_, IdMnuTaskCustomTaskUsual1 + k - 1, CustomMenuCaption("", k));
    AppendMenuW(tasks, MF_SEPARATOR, 0, nullptr);
    Item(tasks, IdMnuTaskRescan, "プラグインの再スキャン(&S)");
    HMENU log = Popup(bar, "ログ(&L)");
    Item(log, IdMnuLogWindowShow, "ログ画面表示(&V)");
    HMENU help = Popup(bar, "ヘルプ(&H)");
    Item(help, IdMnuHelpShow, "ヘルプ(&H)");
    AppendMenuW(help, MF_SEPARATOR, 0, nullptr);
    Item(help, IdMnuHomePage, "Dusktender ホームページ(&P)");
    AppendMenuW(help, MF_SEPARATOR, 0, nullptr);
    Item(help, IdMnuAbout, "バージョン情報(&A)");

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    // The designed size is the outer size of the window.
    HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    if (!CreateTopLevel(L"DusktenderMain", AppTitle, style, 0, TwipsToPixelsX(4335),
                        TwipsToPixelsY(2895), nullptr, bar, icon))
        return false;
    CreateControls();

    // The window's load.
    LoadMainSettings();
    SetWindowTextUtf8(Handle(), AppTitle);
    RestoreWindowPos(Handle(), AppTitle);
    return true;
}

void frmMain::CreateControls() {
    for (const ControlSpec& c : kControls)
        CreateChild(Handle(), c.ClassName, c.Caption, c.Style, c.Id, TwipsToPixelsX(c.Place.Left),
                    TwipsToPixelsY(c.Place.Top), TwipsToPixelsX(c.Place.Width),
                    TwipsToPixelsY(c.Place.Height));
    CreateChild(Handle(), L"BUTTON", "キャンセル(&C)", BS_PUSHBUTTON | WS_TABSTOP, IdCmdCancel,
                TwipsToPixelsX(kCancelPlace.Left), TwipsToPixelsY(kCancelPlace.Top),
                TwipsToPixelsX(kCancelPlace.Width), TwipsToPixelsY(kCancelPlace.Height));
    ShowWindow(Control(IdCmdCancel), SW_HIDE);
    lstTask_.Create(Handle(), IdLstTask, TwipsToPixelsX(kListPlace.Left), TwipsToPixelsY(kListPlace.Top),
                    TwipsToPixelsX(kListPlace.Width), TwipsToPixelsY(kListPlace.Height));
    // Tab order: the label's mnemonic leads to the list.
    SetWindowPos(lstTask_.Handle(), Control(IdLabel), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool frmMain::MenuChecked(int id) const {
    return (GetMenuState(GetMenu(Handle()), static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void frmMain::SetMenuChecked(int id, bool checked) {
    CheckMenuItem(GetMenu(Handle()), static_cast<UINT>(id),
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void frmMain::TaskListInitialize() {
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
    lstTask_.AddItem("シャットダウン", -1, TextToBool(ReadAppSetting("RunShutdown", true), true));
    ShowFinishLabel();
    lstTask_.Select(0);
    RowClick();
    AddLog("TaskListInitialize終了");
}

void frmMain::RelabelCustomTaskMenu(bool setTicks) {
    std::vector<const clsTaskList*> custom;
    for (const clsTaskList& task : TaskLists)
        if (task.TaskType() == KindCustom) custom.push_back(&task);
    for (int k = 1; k <= 9; ++k) {
        const int id = IdMnuTaskCustomTaskUsual1 + k - 1;
        const clsTaskList* task = k <= static_cast<int>(custom.size()) ? custom[k - 1] : nullptr;
        ModifyMenuW(customMenu_, static_cast<UINT>(id), MF_BYCOMMAND | MF_STRING, static_cast<UINT_PTR>(id),
                    Widen(CustomMenuCaption(task ? task->TaskName() : "", k)).c_str());
        if (setTicks) SetMenuChecked(id, task && task->Exist());
    }
}

void frmMain::ShowFinishLabel() {
    if (const auto label = FinishLabel(FinishAction, Force)) lstTask_.SetText(finishRow_, *label);
}

void frmMain::LoadMainSettings() {
    TaskListInitialize();
    FinishAction = TextToInt32(ReadAppSetting("FinishAction", 0), 0);
    Force = TextToBool(ReadAppSetting("Force", false), false);
    SetMenuChecked(IdMnuScreenSaverOff, TextToBool(ReadAppSetting("ScreenSaverOff", true), true));
    SetMenuChecked(IdMnuAutoEnd, TextToBool(ReadAppSetting("AutoEnd", false), false));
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
    SaveAppSetting("RunShutdown", lstTask_.Checked(finishRow_));
    SaveAppSetting("FinishAction", static_cast<int>(FinishAction));
    SaveAppSetting("Force", Force);
    SaveAppSetting("ScreenSaverOff", MenuChecked(IdMnuScreenSaverOff));
    SaveAppSetting("AutoEnd", MenuChecked(IdMnuAutoEnd));
    SaveWindowPos(Handle(), AppTitle);
}

void frmMain::RowClick() {
    const int r = lstTask_.Selected();
    const bool movable = r != -1 && r != finishRow_;
    EnableWindow(Control(IdCmdMoveUp), movable);
    EnableWindow(Control(IdCmdMoveDown), movable);
    if (r >= 0 && r < finishRow_) {
        const LPARAM index = lstTask_.Data(r);
        if (index >= 0 && index < static_cast<LPARAM>(TaskLists.size()))
            TaskLists[static_cast<size_t>(index)].RunEnabled(lstTask_.Checked(r));
    }
    bool anyTicked = false;
    for (int i = 0; i < lstTask_.Count(); ++i) anyTicked = anyTicked || lstTask_.Checked(i);
    EnableWindow(Control(IdCmdRun), anyTicked);
}

void frmMain::Unload() {
    if (unloaded_done_) return;
    unloaded_done_ = true;
    SaveMainSettings();
    ReleaseApps();
    ReleaseTaskLists();
    if (unloaded_) unloaded_();
}

void frmMain::OnCommand(int id, int code) {
    if (id == IdLstTask) {
        if (code == LBN_SELCHANGE || code == CheckListBox::CheckChanged) RowClick();
        return;
    }
    switch (id) {
    case IdMnuScreenSaverOff:
    case IdMnuAutoEnd:
        SetMenuChecked(id, !MenuChecked(id));
        break;
    case IdMnuLogWindowShow:
        if (showLog_) showLog_();
        break;
    }
}

LRESULT frmMain::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_MEASUREITEM:
        if (wParam == IdLstTask) {
            lstTask_.OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_DRAWITEM:
        if (wParam == IdLstTask) {
            lstTask_.OnDrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_CLOSE:
        Unload();
        return 0;
    case WM_ENDSESSION:
        if (wParam) Unload();
        return 0;
    }
    return Default(msg, wParam, lParam);
}

}  // namespace dt
