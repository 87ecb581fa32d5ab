// Stand-in for the disk defragmenter snap-in as the program drives it:
// mmc.exe started with dfrg.msc. It shows the window chain the program
// searches (main frame, MDI client, child frame, two views, the snap-in's
// ATL window holding the button "最適化" and the drive list), defragments
// the selected row when the button is clicked (the button disabled until its
// completion dialog has been closed), asks its questions on request and refuses a second
// instance. Everything is from the outside only: classes, titles, captions,
// texts, the enabled state of the button and Alt+F4.
//
// Environment (besides those of Journal.h):
//   DT_MMC_ROWS             rows of the drive list, separated by '|', each
//                           taken verbatim (empty pieces dropped); default
//                           one row per fixed or RAM drive, "<label> (X:)"
//   DT_MMC_WORK_MS          how long one volume takes (2000)
//   DT_MMC_QUESTION         1, 2, 3: ask that question at the first click,
//                           work once it is answered; 9: a message nobody knows
//   DT_MMC_FAULT            stuck: the first volume never finishes;
//                           quit:<ms>: the tool ends <ms> after the first click
//   DT_MMC_LATE_MS          the main frame appears after <ms>, the windows
//                           inside it a further <ms> later
//   DT_MMC_NO_CLOSE_BUTTON  1: the completion dialog has no "閉じる" button
//                           and closes by itself after 3 s
//   DT_MMC_HANG             <point>[:<n>]: the window thread stops answering
//                           (sleeps DT_MMC_HANG_MS, 120000) at the n-th (1)
//                           time the point is reached: shown (its windows
//                           are up), style (the list's style changed from
//                           outside), count, getitem, setitem (LVM_GETITEMCOUNT,
//                           LVM_GETITEMA, LVM_SETITEMA sent to the list from
//                           outside), press (the button clicked), close (asked
//                           to close)
// Journal: "start <arguments>", "refused", "question <n>",
// "answer <n> <caption>", "no answer" (a refusal unanswered for 60 s),
// "defragment <row>" (+ " list-disabled" when the list's style has
// WS_DISABLED), "defragment none", "click while busy", "done <row>",
// "completion closed", "completion closed by itself", "quit", "closed"
// (asked to close: WM_CLOSE, which Alt+F4 gives), "hang <point>" (asleep
// from now), "awake <point>" (answering again).
#include "DialogTemplate.h"
#include "Journal.h"
#include "common/ListView.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

const wchar_t kToolTitle[] = L"ディスク デフラグ ツール";
const wchar_t kCompletionTitle[] = L"最適化が完了しました";

constexpr int kDefragButtonId = 100;
constexpr int kDriveListId = 101;
constexpr int kIconId = 200;
constexpr int kMessageId = 201;

constexpr UINT_PTR kWorkTimer = 1;
constexpr UINT_PTR kQuitTimer = 2;
constexpr UINT_PTR kInnerTimer = 3;
constexpr UINT_PTR kSelfCloseTimer = 4;
constexpr UINT_PTR kGiveUpTimer = 5;

enum class Fault { None, Stuck, Quit };

enum class HangPoint { None, Shown, Style, Count, GetItem, SetItem, Press, Close };
const std::pair<HangPoint, const wchar_t*> kHangPoints[] = {
    {HangPoint::Shown, L"shown"},     {HangPoint::Style, L"style"},     {HangPoint::Count, L"count"},
    {HangPoint::GetItem, L"getitem"}, {HangPoint::SetItem, L"setitem"}, {HangPoint::Press, L"press"},
    {HangPoint::Close, L"close"},
};

struct Question {
    int number;
    const wchar_t* message;
    std::vector<std::pair<WORD, const wchar_t*>> buttons;
    LPCWSTR icon;
};

const Question kQuestions[] = {
    {1, L"一度に最適化できるボリュームは 1 つだけです。現在行われている最適化を停止して現在のボリュームで再実行しますか?",
     {{IDYES, L"はい(&Y)"}, {IDNO, L"いいえ(&N)"}}, IDI_QUESTION},
    {2, L"このバージョンのディスク デフラグ ツールは複数のインスタンスを起動することはできません。", {{IDOK, L"OK"}},
     IDI_EXCLAMATION},
    {3, L"ディスク デフラグ ツールを実行する前に、使用可能な空き領域を増やすために、いくつかのファイルを削除するか、またはほかのディスクまたは記憶装置にファイルを移動する必要があります。",
     {{IDYES, L"はい(&Y)"}, {IDNO, L"いいえ(&N)"}}, IDI_QUESTION},
    {9, L"想定外のメッセージ", {{IDOK, L"OK"}}, IDI_EXCLAMATION},
};

// The tool's options and windows; one instance per process.
struct Tool {
    HINSTANCE instance = nullptr;
    int workMs = 2000;
    int lateMs = 0;
    int question = 0;
    Fault fault = Fault::None;
    int quitMs = 0;
    bool noCloseButton = false;
    std::vector<std::wstring> rows;
    HangPoint hang = HangPoint::None;
    int hangAt = 1;     // the n-th time the point is reached
    int hangSeen = 0;
    int hangMs = 120000;
    WNDPROC listProc = nullptr;  // the list view's own procedure

    HWND frame = nullptr, mdiClient = nullptr, atl = nullptr, button = nullptr, list = nullptr;
    bool clickedOnce = false;  // the faults count from the first click
    bool asked = false;
    bool busy = false;  // asking or working: further clicks change nothing
    bool workedOnce = false;
    std::wstring workRow;
    std::vector<HWND> dialogs;  // modeless: the message loop feeds them keys
} g;

// What follows a question's answer.
enum class AfterAnswer { StartWork, EndProcess };

struct DialogState {
    int question = 0;  // 0: the completion dialog
    AfterAnswer after = AfterAnswer::StartWork;
};

std::wstring TextOf(HWND window) {
    wchar_t buffer[1024] = L"";
    GetWindowTextW(window, buffer, 1024);
    return buffer;
}

// The program starts "mmc.exe <System folder>dfrg.msc": everything after the program name.
std::wstring Arguments() {
    const wchar_t* p = GetCommandLineW();
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"') ++p;
        if (*p) ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t') ++p;
    }
    while (*p == L' ' || *p == L'\t') ++p;
    return p;
}

std::vector<std::wstring> DriveRows() {
    std::vector<std::wstring> rows;
    const DWORD present = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(present & (1u << i))) continue;
        const wchar_t letter = static_cast<wchar_t>(L'A' + i);
        const std::wstring root = std::wstring(1, letter) + L":\\";
        const UINT type = GetDriveTypeW(root.c_str());
        if (type != DRIVE_FIXED && type != DRIVE_RAMDISK) continue;
        wchar_t label[MAX_PATH + 1] = L"";
        if (!GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0)) label[0] = 0;
        rows.push_back((label[0] ? std::wstring(label) : std::wstring(L"ローカル ディスク")) + L" (" + letter + L":)");
    }
    return rows;
}

std::vector<std::wstring> RowsFromEnvironment() {
    const std::wstring text = standin::Env(L"DT_MMC_ROWS");
    if (text.empty()) return DriveRows();
    std::vector<std::wstring> rows;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find(L'|', start);
        const std::wstring row = text.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start);
        if (!row.empty()) rows.push_back(row);
        if (bar == std::wstring::npos) break;
        start = bar + 1;
    }
    return rows;
}

std::wstring FileSystemOf(const std::wstring& row) {
    // The letter before a closing ":)", when the row has one.
    if (row.size() < 4 || row.compare(row.size() - 2, 2, L":)") != 0) return {};
    const std::wstring root = std::wstring(1, row[row.size() - 3]) + L":\\";
    wchar_t fs[MAX_PATH + 1] = L"";
    if (!GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, fs, MAX_PATH + 1)) return {};
    return fs;
}

// --- not answering ---

// The window thread sleeps here when this is the chosen point and time.
void HangIf(HangPoint point) {
    if (g.hang != point || ++g.hangSeen != g.hangAt) return;
    std::wstring name;
    for (const auto& [p, text] : kHangPoints)
        if (p == point) name = text;
    standin::Journal(L"hang " + name);
    Sleep(static_cast<DWORD>(g.hangMs));
    standin::Journal(L"awake " + name);
}

// The list view's messages from another thread (the program, REMITEM).
LRESULT CALLBACK ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (InSendMessage()) {
        switch (message) {
        case WM_STYLECHANGING: HangIf(HangPoint::Style); break;
        case LVM_GETITEMCOUNT: HangIf(HangPoint::Count); break;
        case LVM_GETITEMA: HangIf(HangPoint::GetItem); break;
        case LVM_SETITEMA: HangIf(HangPoint::SetItem); break;
        }
    }
    return CallWindowProcW(g.listProc, window, message, wParam, lParam);
}

// --- dialogs ---

INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM);

HWND ShowDialog(const standin::DialogTemplate& dialog, HWND owner, DialogState* state) {
    HWND window = CreateDialogIndirectParamW(g.instance, dialog.Get(), owner, DialogProc, reinterpret_cast<LPARAM>(state));
    if (!window) {
        delete state;
        return nullptr;
    }
    g.dialogs.push_back(window);
    return window;
}

HWND AskQuestion(int number, HWND owner, AfterAnswer after) {
    const Question* q = nullptr;
    for (const Question& candidate : kQuestions)
        if (candidate.number == number) q = &candidate;
    if (!q) return nullptr;
    standin::Journal(L"question " + std::to_wstring(number));
    constexpr short kWidth = 260, kButtonWidth = 50, kGap = 8;
    standin::DialogTemplate dialog(kToolTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | WS_VISIBLE,
                                   kWidth, 84);
    dialog.Add(standin::kStaticAtom, kIconId, L"", SS_ICON, 10, 10, 21, 20);
    dialog.Add(standin::kStaticAtom, kMessageId, q->message, SS_LEFT, 40, 10, 210, 48);
    const short count = static_cast<short>(q->buttons.size());
    short x = static_cast<short>((kWidth - (count * kButtonWidth + (count - 1) * kGap)) / 2);
    for (const auto& [id, caption] : q->buttons) {
        const DWORD style = WS_TABSTOP | (id == q->buttons.front().first ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        dialog.Add(standin::kButtonAtom, id, caption, style, x, 64, kButtonWidth, 14);
        x = static_cast<short>(x + kButtonWidth + kGap);
    }
    return ShowDialog(dialog, owner, new DialogState{number, after});
}

void ShowCompletion(const std::wstring& row) {
    standin::DialogTemplate dialog(kCompletionTitle,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | WS_VISIBLE, 220, 64);
    dialog.Add(standin::kStaticAtom, kMessageId, row + L" の最適化が完了しました。", SS_LEFT, 10, 10, 200, 24);
    if (!g.noCloseButton)
        dialog.Add(standin::kButtonAtom, IDCANCEL, L"閉じる", WS_TABSTOP | BS_DEFPUSHBUTTON, 85, 42, 50, 14);
    ShowDialog(dialog, g.frame, new DialogState{});
}

// --- the work on one volume ---

void StartWork() {
    const int selected = dttest::SelectedListRow(g.list);
    if (selected < 0) {
        standin::Journal(L"defragment none");
        return;
    }
    // The program disables the list through its style bit only, so read the style, not IsWindowEnabled's view.
    const bool listDisabled = (GetWindowLongW(g.list, GWL_STYLE) & WS_DISABLED) != 0;
    g.workRow = dttest::ListCellText(g.list, selected);
    standin::Journal(L"defragment " + g.workRow + (listDisabled ? L" list-disabled" : L""));
    EnableWindow(g.button, FALSE);
    g.busy = true;
    const bool first = !g.workedOnce;
    g.workedOnce = true;
    if (g.fault == Fault::Stuck && first) return;
    SetTimer(g.atl, kWorkTimer, static_cast<UINT>(g.workMs > 0 ? g.workMs : 1), nullptr);
}

// The volume is done: the completion dialog comes up while the button is
// still disabled; the button is enabled again once the dialog has gone.
void FinishWork() {
    KillTimer(g.atl, kWorkTimer);
    standin::Journal(L"done " + g.workRow);
    ShowCompletion(g.workRow);
}

void EndCompletion(HWND dialog, const wchar_t* event) {
    standin::Journal(event);
    DestroyWindow(dialog);
    EnableWindow(g.button, TRUE);
    g.busy = false;
}

void OnDefragClick() {
    HangIf(HangPoint::Press);
    if (!g.clickedOnce) {
        g.clickedOnce = true;
        if (g.fault == Fault::Quit) SetTimer(g.atl, kQuitTimer, static_cast<UINT>(g.quitMs > 0 ? g.quitMs : 1), nullptr);
    }
    if (g.busy) {
        standin::Journal(L"click while busy");
        return;
    }
    if (g.question && !g.asked) {
        g.asked = true;
        // A number without a question works at once.
        if (AskQuestion(g.question, g.frame, AfterAnswer::StartWork)) {
            g.busy = true;
            return;
        }
    }
    StartWork();
}

// A question is answered (or given up on): the dialog goes, then what was waiting for it.
void EndQuestion(HWND dialog, AfterAnswer after) {
    DestroyWindow(dialog);
    if (after == AfterAnswer::EndProcess) {
        PostQuitMessage(0);
    } else {
        g.busy = false;
        StartWork();
    }
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        state = reinterpret_cast<DialogState*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        if (state->question) {
            for (const Question& q : kQuestions)
                if (q.number == state->question)
                    SendDlgItemMessageW(dialog, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, q.icon)), 0);
            if (state->after == AfterAnswer::EndProcess) SetTimer(dialog, kGiveUpTimer, 60000, nullptr);
        } else if (g.noCloseButton) {
            SetTimer(dialog, kSelfCloseTimer, 3000, nullptr);
        }
        return TRUE;
    case WM_COMMAND:
        if (!state) return FALSE;
        if (state->question) {
            // Only the buttons answer; Esc and the caption's close do not, as in a yes/no box.
            if (lParam == 0 || HIWORD(wParam) != BN_CLICKED) return FALSE;
            standin::Journal(L"answer " + std::to_wstring(state->question) + L" " + TextOf(reinterpret_cast<HWND>(lParam)));
            EndQuestion(dialog, state->after);
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndCompletion(dialog, L"completion closed");
        }
        return TRUE;
    case WM_TIMER:
        if (!state) return FALSE;
        if (wParam == kSelfCloseTimer) {
            EndCompletion(dialog, L"completion closed by itself");
        } else if (wParam == kGiveUpTimer) {
            standin::Journal(L"no answer");
            EndQuestion(dialog, state->after);
        }
        return TRUE;
    case WM_DESTROY:
        for (auto it = g.dialogs.begin(); it != g.dialogs.end(); ++it)
            if (*it == dialog) {
                g.dialogs.erase(it);
                break;
            }
        delete state;
        SetWindowLongPtrW(dialog, DWLP_USER, 0);
        return FALSE;
    }
    return FALSE;
}

// --- the window chain ---

// Child frame and views: the one window inside fills them.
void FillWithFirstChild(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    if (HWND inner = GetWindow(window, GW_CHILD)) MoveWindow(inner, 0, 0, r.right, r.bottom, TRUE);
}

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) FillWithFirstChild(window);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ChildFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefMDIChildProcW(window, message, wParam, lParam);
    if (message == WM_SIZE) FillWithFirstChild(window);
    return result;
}

void LayoutSnapIn(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    MoveWindow(g.button, 10, 10, 100, 28, TRUE);
    MoveWindow(g.list, 10, 48, r.right > 20 ? r.right - 20 : 0, r.bottom > 58 ? r.bottom - 58 : 0, TRUE);
}

LRESULT CALLBACK SnapInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (g.button) LayoutSnapIn(window);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kDefragButtonId && HIWORD(wParam) == BN_CLICKED) OnDefragClick();
        return 0;
    case WM_TIMER:
        if (wParam == kWorkTimer) {
            FinishWork();
        } else if (wParam == kQuitTimer) {
            KillTimer(window, kQuitTimer);
            standin::Journal(L"quit");
            DestroyWindow(g.frame);  // not WM_CLOSE: nobody asked it to close
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void FillDriveList() {
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageW(g.list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(g.list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    dttest::InsertListColumn(g.list, 0, 260, L"ボリューム");
    dttest::InsertListColumn(g.list, 1, 120, L"ファイル システム");
    for (const std::wstring& row : g.rows) dttest::AddListRow(g.list, {row, FileSystemOf(row)});
}

// MDI client, child frame, two views and the snap-in's window with its controls.
void CreateInnerWindows() {
    RECT r;
    GetClientRect(g.frame, &r);
    CLIENTCREATESTRUCT client{nullptr, 1000};
    g.mdiClient = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDIClient", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                                  r.right, r.bottom, g.frame, nullptr, g.instance, &client);
    GetClientRect(g.mdiClient, &r);
    MDICREATESTRUCTW child{L"MMCChildFrm", kToolTitle, g.instance, 0, 0, r.right, r.bottom, WS_VISIBLE, 0};
    HWND childFrame = reinterpret_cast<HWND>(SendMessageW(g.mdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&child)));
    const DWORD inner = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    GetClientRect(childFrame, &r);
    HWND outerView = CreateWindowExW(0, L"AfxFrameOrView42u", L"", inner, 0, 0, r.right, r.bottom, childFrame, nullptr,
                                     g.instance, nullptr);
    HWND innerView = CreateWindowExW(0, L"AfxFrameOrView42u", L"", inner, 0, 0, r.right, r.bottom, outerView, nullptr,
                                     g.instance, nullptr);
    g.atl = CreateWindowExW(0, L"ATL:723A6A38", kToolTitle, inner, 0, 0, r.right, r.bottom, innerView, nullptr, g.instance,
                            nullptr);
    g.button = CreateWindowExW(0, L"Button", L"最適化", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
                               g.atl, reinterpret_cast<HMENU>(kDefragButtonId), g.instance, nullptr);
    SendMessageW(g.button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    g.list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"DEFRAG_LISTVIEW",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0, 0, 0,
                             g.atl, reinterpret_cast<HMENU>(kDriveListId), g.instance, nullptr);
    FillDriveList();
    g.listProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(g.list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListProc)));
    LayoutSnapIn(g.atl);
    HangIf(HangPoint::Shown);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: {
        const LRESULT result = DefFrameProcW(window, g.mdiClient, message, wParam, lParam);
        if (g.mdiClient) {
            RECT r;
            GetClientRect(g.mdiClient, &r);
            if (HWND child = GetWindow(g.mdiClient, GW_CHILD)) MoveWindow(child, 0, 0, r.right, r.bottom, TRUE);
        }
        return result;
    }
    case WM_TIMER:
        if (wParam == kInnerTimer) {
            KillTimer(window, kInnerTimer);
            CreateInnerWindows();
        }
        return 0;
    case WM_CLOSE:
        HangIf(HangPoint::Close);
        standin::Journal(L"closed");
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefFrameProcW(window, g.mdiClient, message, wParam, lParam);
}

void RegisterClasses() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    struct {
        const wchar_t* name;
        WNDPROC proc;
        int background;
    } classes[] = {
        {L"MMCMainFrame", FrameProc, COLOR_APPWORKSPACE},
        {L"MMCChildFrm", ChildFrameProc, COLOR_WINDOW},
        {L"AfxFrameOrView42u", ViewProc, COLOR_WINDOW},
        {L"ATL:723A6A38", SnapInProc, COLOR_BTNFACE},
    };
    for (const auto& c : classes) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = c.proc;
        wc.hInstance = g.instance;
        wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(c.background + 1));
        wc.lpszClassName = c.name;
        RegisterClassW(&wc);
    }
}

void CreateFrame() {
    g.frame = CreateWindowExW(0, L"MMCMainFrame", kToolTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                              CW_USEDEFAULT, 640, 440, nullptr, nullptr, g.instance, nullptr);
    if (!g.frame) {
        PostQuitMessage(1);
        return;
    }
    ShowWindow(g.frame, SW_SHOWNORMAL);
    UpdateWindow(g.frame);
    if (g.lateMs > 0) SetTimer(g.frame, kInnerTimer, static_cast<UINT>(g.lateMs), nullptr);
    else CreateInnerWindows();
}

void CALLBACK LateFrameProc(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    CreateFrame();
}

void ReadOptions() {
    g.workMs = standin::EnvNumber(L"DT_MMC_WORK_MS", 2000);
    g.lateMs = standin::EnvNumber(L"DT_MMC_LATE_MS", 0);
    g.question = standin::EnvNumber(L"DT_MMC_QUESTION", 0);
    g.noCloseButton = standin::EnvNumber(L"DT_MMC_NO_CLOSE_BUTTON", 0) == 1;
    const std::wstring fault = standin::Env(L"DT_MMC_FAULT");
    if (fault == L"stuck") {
        g.fault = Fault::Stuck;
    } else if (fault.rfind(L"quit:", 0) == 0) {
        g.fault = Fault::Quit;
        g.quitMs = static_cast<int>(std::wcstol(fault.c_str() + 5, nullptr, 10));
    }
    g.rows = RowsFromEnvironment();
    const std::wstring hang = standin::Env(L"DT_MMC_HANG");
    const std::wstring point = hang.substr(0, hang.find(L':'));
    for (const auto& [p, text] : kHangPoints)
        if (point == text) g.hang = p;
    if (hang.find(L':') != std::wstring::npos) g.hangAt = static_cast<int>(std::wcstol(hang.c_str() + point.size() + 1, nullptr, 10));
    g.hangMs = standin::EnvNumber(L"DT_MMC_HANG_MS", 120000);
}

int MessageLoop() {
    MSG msg;
    int result;
    while ((result = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
        bool handled = false;
        for (size_t i = 0; i < g.dialogs.size() && !handled; ++i) handled = IsDialogMessageW(g.dialogs[i], &msg) != FALSE;
        if (handled) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return result < 0 ? 1 : static_cast<int>(msg.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const std::wstring arguments = Arguments();
    standin::Journal(arguments.empty() ? L"start" : L"start " + arguments);
    g.instance = instance;
    ReadOptions();
    RegisterClasses();

    if (FindWindowW(L"MMCMainFrame", kToolTitle)) {
        standin::Journal(L"refused");
        return AskQuestion(2, nullptr, AfterAnswer::EndProcess) ? MessageLoop() : 1;
    }
    if (g.lateMs > 0) SetTimer(nullptr, 0, static_cast<UINT>(g.lateMs), LateFrameProc);
    else CreateFrame();
    return MessageLoop();
}
