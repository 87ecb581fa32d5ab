// The snap-in defragmenter's automation against a tool of this process: the
// same window chain, list view and dialogs the real tool shows, so that
// every step can be watched from inside. The whole run against the stand-in
// tool in its own process is an end-to-end scenario.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "HangingThread.h"
#include "WinTestSupport.h"
#include "common/ListView.h"
#include "core/SettingsStore.h"
#include "app/BuiltinTaskCreation.h"
#include "core/basApps.h"
#include "mmcdefrag/RemoteListView.h"
#include "mmcdefrag/ToolAnswer.h"
#include "mmcdefrag/basDefragMMC.h"
#include "mmcdefrag/basDusktender2000.h"
#include "mmcdefrag/basListView.h"
#include "mmcdefrag/basSetForegroundWindow.h"
#include "mmcdefrag/clsDefragMMC.h"
#include "platform/TextConv.h"
#include "standins/DialogTemplate.h"
#include "tasks/DriveSelection.h"

using namespace dttest;

namespace {

// Caption of the main frame, the MDI child and, unless the constructor is told otherwise, the
// innermost view; the dialog responder also expects it as the title of the dialogs it answers.
constexpr wchar_t kToolTitle[] = L"ディスク デフラグ ツール";

// Default handling for the classes along the chain that need no behaviour of their own.
LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// The tool's view window: a press of its button is noted and, as the real
// tool does when it takes a drive, disables the button.
struct FakeSnapIn;
// Declared ahead because the FakeSnapIn constructor registers ViewProc, while ViewProc's body
// calls FakeSnapIn::Pressed and so must follow the struct.
LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The result is ignored, so the first registration of a name stands for the whole run and later
// calls keep its procedure.
void RegisterClassOnce(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);  // a second registration fails harmlessly
}

// Builds MMCMainFrame, then MDIClient, MMCChildFrm, two nested AfxFrameOrView42u and the ATL view,
// with the push button and a report list view as children of the view. The view's GWLP_USERDATA
// points back at the object so a click reaches Pressed; copying is deleted because that pointer
// must stay tied to one object.
struct FakeSnapIn {
    // Disable makes the wait for the button's disabling succeed; Nothing leaves it enabled so that
    // wait can only end by a limit; CloseTool posts WM_CLOSE so the frame is gone while the
    // automation waits.
    enum class OnPress { Disable, Nothing, CloseTool };

    HWND main = nullptr, mdi = nullptr, button = nullptr, list = nullptr;
    OnPress onPress = OnPress::Disable;
    std::vector<std::wstring> pressedRows;  // the selected row at each press

    // atlTitle other than the tool's breaks the chain below the view.
    explicit FakeSnapIn(const std::vector<std::wstring>& rows, const wchar_t* atlTitle = kToolTitle) {
        // Only the view's class needs ViewProc, since only the view parents the button whose
        // clicks are noted.
        for (const wchar_t* name : {L"MMCMainFrame", L"MMCChildFrm", L"AfxFrameOrView42u"})
            RegisterClassOnce(name, PlainProc);
        RegisterClassOnce(L"ATL:723A6A38", ViewProc);
        HINSTANCE instance = GetModuleHandleW(nullptr);
        main = CreateWindowExW(0, L"MMCMainFrame", kToolTitle, WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr, nullptr,
                               instance, nullptr);
        // An MDIClient needs a CLIENTCREATESTRUCT as creation data; the zeroed one is enough
        // because the children below are created with CreateWindowExW, not through WM_MDICREATE.
        CLIENTCREATESTRUCT client{};
        mdi = CreateWindowExW(0, L"MDIClient", L"", WS_CHILD | WS_VISIBLE, 0, 0, 480, 360, main, nullptr, instance,
                              &client);
        // The two AfxFrameOrView42u levels sit between the child frame and the view, so the handle
        // lookup has to descend through both before it reaches the view.
        HWND child = Child(L"MMCChildFrm", kToolTitle, mdi);
        HWND outer = Child(L"AfxFrameOrView42u", L"", child);
        HWND inner = Child(L"AfxFrameOrView42u", L"", outer);
        HWND view = Child(L"ATL:723A6A38", atlTitle, inner);
        // Stored before the button exists, so any BN_CLICKED the view gets can already find the
        // object.
        SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        button = CreateWindowExW(0, L"Button", L"最適化", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 200, 80, 24, view,
                                 nullptr, instance, nullptr);
        // A single 200-wide column, so each row's text is one cell and the drive letter is read
        // from that cell.
        list = CreateListView(view, L"DEFRAG_LISTVIEW", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 10, 300, 150);
        InsertListColumn(list, 0, 200);
        for (const std::wstring& row : rows) AddListRow(list, {row});
    }
    // Destroying the frame takes every child window with it; the IsWindow check covers a frame
    // already closed by CloseTool or by the automation's Alt+F4.
    ~FakeSnapIn() {
        if (IsWindow(main)) DestroyWindow(main);
    }
    FakeSnapIn(const FakeSnapIn&) = delete;
    FakeSnapIn& operator=(const FakeSnapIn&) = delete;

    // Each level fills 480x360 of its parent, visible, with no control id.
    HWND Child(const wchar_t* className, const wchar_t* title, HWND parent) {
        return CreateWindowExW(0, className, title, WS_CHILD | WS_VISIBLE, 0, 0, 480, 360, parent, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }

    bool Selected(int row) const { return ListRowSelected(list, row); }

    void Pressed() {
        const int row = SelectedListRow(list);
        pressedRows.push_back(row >= 0 ? ListCellText(list, row) : L"<none>");
        if (onPress == OnPress::Disable) EnableWindow(button, FALSE);
        if (onPress == OnPress::CloseTool) PostMessageW(main, WM_CLOSE, 0, 0);
    }
};

// A button's BN_CLICKED arrives at its parent as WM_COMMAND; before the constructor stores the
// pointer the user data is null and the click is dropped.
LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (auto* tool = reinterpret_cast<FakeSnapIn*>(GetWindowLongPtrW(window, GWLP_USERDATA))) tool->Pressed();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The task list with the snap-in task at DefragMMCTaskIndex, its drives
// chosen, REMITEM.dll of this build behind the seam.
struct AutomationFixture {
    // Both overrides live as long as the fixture: settings go to memory, and list reading goes
    // through REMITEM.dll of this build.
    dt::Seam<dt::SettingsStore>::ScopedOverride storeSeam{dt::SettingsStoreSeam,
                                                          std::make_shared<dt::MemorySettingsStore>()};
    dt::Seam<dt::RemoteListView>::ScopedOverride remitem{dt::RemoteListViewSeam,
                                                         dt::MakeRemitemLibrary(DT_DIST_REMITEM)};
    LogCapture log;
    std::shared_ptr<dt::clsDefragMMC> task;

    // chosen holds one character per letter, A first; positions past its end count as not chosen.
    // Chosen({'C'}) puts '1' at index 2, so only Drives[2] is true. The log is cleared so each
    // case sees only what the automation writes after this setup.
    explicit AutomationFixture(const std::string& chosen) {
        ResetProgramGlobals();
        dt::CreateBuiltinTasks();
        // dynamic_pointer_cast gives null when the task at that index has another class, which the
        // next REQUIRE catches.
        REQUIRE(dt::DefragMMCTaskIndex >= 0);
        task = std::dynamic_pointer_cast<dt::clsDefragMMC>(dt::TaskLists[dt::DefragMMCTaskIndex].Class());
        REQUIRE(task);
        for (size_t i = 0; i < 26; ++i) task->Drives[i] = i < chosen.size() && chosen[i] == '1';
        log.Lines.clear();
    }
    // Reset again on the way out so the globals one case leaves are not seen by the next.
    ~AutomationFixture() { ResetProgramGlobals(); }

    bool Logged(const std::string& line) const {
        return std::find(log.Lines.begin(), log.Lines.end(), line) != log.Lines.end();
    }
};

// Letters must be upper case A to Z, since letter - 'A' is the index; Chosen({'C', 'D'}) gives
// "0011" followed by 22 zeros.
std::string Chosen(std::initializer_list<char> letters) {
    std::string text(26, '0');
    for (const char letter : letters) text[static_cast<size_t>(letter - 'A')] = '1';
    return text;
}

// The handle lines log a handle as the decimal value of its pointer, so expected lines are built
// the same way; a null handle gives "0".
std::string Decimal(HWND window) { return std::to_string(reinterpret_cast<UINT_PTR>(window)); }

}  // namespace

// GetDefragWindowHandles writes one header line and three handle lines, and returns true only when
// the button and the list are both found below the view.
TEST_CASE("Snap-in defragmenter: the window chain gives the frame, the button and the list, each logged") {
    AutomationFixture fixture(Chosen({'C'}));
    SUBCASE("the whole chain") {
        const FakeSnapIn tool({L"ローカル ディスク (C:)"});
        CHECK(dt::GetDefragWindowHandles());
        CHECK(dt::hWndMMCMain == tool.main);
        CHECK(dt::hWndDefragButton == tool.button);
        CHECK(dt::hWndDriveList == tool.list);
        // Order matters: header, frame, button, list, each handle as Decimal renders it.
        CHECK(fixture.log.Lines == std::vector<std::string>{"デフラグ関連のウィンドウハンドルを取得",
                                                            "MMCメインフレーム:" + Decimal(tool.main),
                                                            "最適化ボタン:" + Decimal(tool.button),
                                                            "ドライブリストビュー:" + Decimal(tool.list)});
        CHECK(dt::IsDefragWindowOpen());
    }
    SUBCASE("a view with another title: the frame only, 0 for the rest") {
        const FakeSnapIn tool({L"ローカル ディスク (C:)"}, L"別のツール");
        CHECK_FALSE(dt::GetDefragWindowHandles());
        CHECK(dt::hWndMMCMain == tool.main);
        CHECK(fixture.log.Lines.at(2) == "最適化ボタン:0");
        CHECK(fixture.log.Lines.at(3) == "ドライブリストビュー:0");
    }
    SUBCASE("no tool") {
        CHECK_FALSE(dt::GetDefragWindowHandles());
        CHECK_FALSE(dt::IsDefragWindowOpen());
        CHECK(fixture.log.Lines.at(1) == "MMCメインフレーム:0");
        // With no tool both actions return false instead of acting on a null handle.
        CHECK_FALSE(dt::CloseDefragWindow());
        CHECK_FALSE(dt::PushDefragButton());
    }
}

// The list shows D before C, and C's row has a lower-case letter, so the automation must pick a
// row by its letter, in any case, and not by its position.
TEST_CASE("Snap-in defragmenter: the drive selection picks the chosen letter's row, presses and waits for the tool") {
    AutomationFixture fixture(Chosen({'C', 'D'}));
    FakeSnapIn tool({L"A:B (D:)", L"ローカル ディスク (c:)"});
    REQUIRE(dt::GetDefragWindowHandles());
    fixture.log.Lines.clear();

    SUBCASE("C, then D, then nothing left") {
        // Letters are walked from DriveIndex, each logged. The letter compared is the one before
        // the last colon, at a position counted from 1: in "A:B (D:)" that colon is at 7, not 2,
        // so D is compared; in "ローカル ディスク (c:)" it is at 13, and c matches C. The call returns
        // once the button is disabled, with DriveIndex one past C, at 3.
        CHECK(dt::SelectNextDrive());
        CHECK(dt::DriveIndex == 3);
        CHECK(tool.Selected(1));
        CHECK(tool.pressedRows == std::vector<std::wstring>{L"ローカル ディスク (c:)"});
        CHECK(fixture.log.Lines == std::vector<std::string>{
                                       "Aドライブ：デフラグしない",
                                       "Bドライブ：デフラグしない",
                                       "Cドライブ：デフラグする",
                                       "リスト比較(Index:0)：Text = \"A:B (D:)\"",
                                       "リスト比較(Index:0)：ColonPos = 7",
                                       "リスト比較(Index:0)：D = C：False",
                                       "リスト比較(Index:1)：Text = \"ローカル ディスク (c:)\"",
                                       "リスト比較(Index:1)：ColonPos = 13",
                                       "リスト比較(Index:1)：c = C：True",
                                       "リスト選択(Index:1)",
                                       "最適化ボタンを押す",
                                       "最適化ボタンの非活性化待ち",
                                       "最適化ボタンの非活性化確認完了",
                                   });
        // The tool is done with C: on to D.
        EnableWindow(tool.button, TRUE);
        // The walk resumes at index 3; D is chosen, its row is 0, and DriveIndex ends at 4.
        CHECK(dt::SelectNextDrive());
        CHECK(dt::DriveIndex == 4);
        CHECK(tool.Selected(0));
        CHECK(tool.pressedRows.back() == L"A:B (D:)");

        EnableWindow(tool.button, TRUE);
        fixture.log.Lines.clear();
        // E to Z are the 22 letters at indices 4 to 25, each logged as not chosen and none
        // compared; false with DriveIndex at 26 means no letter is left.
        CHECK_FALSE(dt::SelectNextDrive());
        CHECK(dt::DriveIndex == 26);
        CHECK(fixture.log.Lines.size() == 22);  // E to Z, no row looked at
        CHECK(fixture.log.Lines.back() == "Zドライブ：デフラグしない");
        CHECK(tool.pressedRows.size() == 2);
    }
    SUBCASE("a chosen letter the list does not show is passed over") {
        // Only F is chosen and no row shows F: the index still passes F, to 6, and false is
        // returned without a press.
        fixture.task->Drives = {};
        fixture.task->Drives['F' - 'A'] = true;
        CHECK_FALSE(dt::SelectNextDrive());
        CHECK(dt::DriveIndex == 6);
        CHECK(tool.pressedRows.empty());
    }
    SUBCASE("a button already disabled: nothing pressed, taken at once") {
        // A button already disabled counts as the tool having taken the drive: true with
        // DriveIndex at 3, and Pump confirms that no click was ever posted.
        EnableWindow(tool.button, FALSE);
        CHECK(dt::SelectNextDrive());
        Pump();
        CHECK(tool.pressedRows.empty());
        CHECK(dt::DriveIndex == 3);
    }
    SUBCASE("the tool closed during the wait: false, the index kept") {
        // The frame closes during the wait for the button: false, DriveIndex stays at C's index 2
        // so the letter is not counted as done, and DefragEnd is not set.
        tool.onPress = FakeSnapIn::OnPress::CloseTool;
        CHECK_FALSE(dt::SelectNextDrive());
        CHECK(dt::DriveIndex == 2);
        CHECK(fixture.log.Lines.back() == "デフラグの終了を確認");
        CHECK_FALSE(dt::DefragEnd);
    }
    SUBCASE("a tool that never takes the drive: the wait's limit ends the automation and closes the tool") {
        tool.onPress = FakeSnapIn::OnPress::Nothing;
        // One second, so the wait for the button runs out quickly; the limit line names this value
        // and the step that was waiting.
        dt::DefragLimits.ButtonSeconds = 1;
        CHECK_FALSE(dt::SelectNextDrive());
        CHECK(fixture.log.Lines.back() == "待ち時間の上限(1秒)を超えました：最適化ボタンの非活性化待ち");
        CHECK(dt::DefragEnd);
        // The Alt+F4 sent to the tool is only handled once its messages are pumped.
        Pump();
        CHECK_FALSE(IsWindow(tool.main));  // Alt+F4 closed it
    }
    SUBCASE("REMITEM missing: every row reads empty and nothing is pressed") {
        // The override lasts until missing goes out of scope at the end of the subcase. Each row
        // reads as empty text and so matches no letter, yet DriveIndex still moves past C to 3.
        auto missing = dt::RemoteListViewSeam.Override(dt::MakeRemitemLibrary("C:\\nowhere\\REMITEM.dll"));
        CHECK_FALSE(dt::SelectNextDrive());
        CHECK(fixture.Logged("リスト比較(Index:1)：Text = \"\""));
        CHECK(fixture.Logged("REMITEM.dllを読み込めませんでした"));
        CHECK(tool.pressedRows.empty());
        CHECK(dt::DriveIndex == 3);
    }
}

// SetWindowEnabledStyle must change WS_DISABLED alone: the style check afterwards finds WS_CHILD,
// WS_VISIBLE and LVS_REPORT still set.
TEST_CASE("Snap-in defragmenter: the list's disabled bit changes alone, and a dead handle reads as enabled") {
    const FakeSnapIn tool({L"(C:)"});
    dt::SetWindowEnabledStyle(tool.list, false);
    CHECK_FALSE(dt::IsWindowActive(tool.list));
    CHECK_FALSE(IsWindowEnabled(tool.list));
    dt::SetWindowEnabledStyle(tool.list, true);
    CHECK(dt::IsWindowActive(tool.list));
    CHECK((GetWindowLongW(tool.list, GWL_STYLE) & (WS_CHILD | WS_VISIBLE | LVS_REPORT)) ==
          (WS_CHILD | WS_VISIBLE | LVS_REPORT));
    // Created and destroyed at once so the handle surely names no window; IsWindowActive reports
    // such a handle as enabled.
    HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    CHECK(dt::IsWindowActive(gone));
}

namespace {

// A dialog of the class "#32770" in this process, with static texts and
// buttons of the given captions; the captions clicked are noted.
class FakeDialog {
public:
    // The template holds an icon static first, then one static per text at y = 17, 29 and on, then
    // buttons 55 units apart at y = 80; ids run from 100 in that order.
    FakeDialog(const std::wstring& title, const std::vector<std::wstring>& texts,
               const std::vector<std::wstring>& buttons) {
        standin::DialogTemplate layout(title, WS_POPUP | WS_CAPTION, 240, 100);
        WORD id = 100;
        short y = 5;
        // Its text is empty, and the responder still reads it and logs a no-match line for it
        // before the real text.
        layout.Add(standin::kStaticAtom, id++, L"", SS_ICON, 5, y, 20, 20);  // a message box's icon
        for (const std::wstring& text : texts) layout.Add(standin::kStaticAtom, id++, text, SS_LEFT, 30, y += 12, 200, 10);
        short x = 5;
        for (const std::wstring& caption : buttons) {
            layout.Add(standin::kButtonAtom, id++, caption, BS_PUSHBUTTON, x, 80, 50, 14);
            x += 55;
        }
        // this is handed over as the init parameter and stored in WM_INITDIALOG, which comes
        // before any WM_COMMAND, so Proc can find the object for a click.
        window_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), layout.Get(), nullptr, Proc,
                                             reinterpret_cast<LPARAM>(this));
        REQUIRE(window_ != nullptr);
    }
    ~FakeDialog() {
        if (IsWindow(window_)) DestroyWindow(window_);
    }
    FakeDialog(const FakeDialog&) = delete;
    FakeDialog& operator=(const FakeDialog&) = delete;

    HWND get() const { return window_; }
    // Captions of the buttons clicked, read from each button control when its click arrives, in
    // arrival order.
    std::vector<std::wstring> clicked;

private:
    // TRUE marks a message as handled; FALSE leaves every other message to default dialog
    // handling. Captions longer than 63 characters would be cut, which none used here are.
    static INT_PTR CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrW(window, DWLP_USER, lParam);
            return TRUE;
        }
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            auto* self = reinterpret_cast<FakeDialog*>(GetWindowLongPtrW(window, DWLP_USER));
            wchar_t caption[64] = L"";
            GetWindowTextW(reinterpret_cast<HWND>(lParam), caption, 64);
            self->clicked.push_back(caption);
            return TRUE;
        }
        return FALSE;
    }
    HWND window_ = nullptr;
};

// The texts the responder's table knows. Row 2 is answered with OK, row 3 with はい(&Y), and row 1
// with いいえ(&N); when rows 3 and 1 appear in one text, row 1's answer is the one chosen.
const std::wstring kRow1 = L"一度に最適化できるボリュームは 1 つだけです。現在行われている最適化を停止して現在のボリュームで再実行しますか?";
const std::wstring kRow2 = L"このバージョンのディスク デフラグ ツールは複数のインスタンスを起動することはできません。";
const std::wstring kRow3 =
    L"ディスク デフラグ ツールを実行する前に、使用可能な空き領域を増やすために、いくつかのファイルを削除するか、またはほかのディスクまたは記憶装置にファイルを移動する必要があります。";

// One tick's walk over the top-level windows, then the posted clicks handled.
void WalkAndPump() {
    // EnumWindows calls the walk once for each top-level window with lParam 0; the clicks it posts
    // reach the dialog only through Pump, so clicked is only complete after it.
    EnumWindows(dt::DefragWndEnumProc, 0);
    Pump();
}

}  // namespace

TEST_CASE("Snap-in defragmenter: the dialog responder answers the tool's questions from its table") {
    AutomationFixture fixture(Chosen({}));
    // One "ダイアログ確認" line, then one line per static in order: the icon's empty text matches
    // nothing, and the text that begins with row 2 matches with OK. EnumMode and hWndEnumDialog
    // are back to 0 and null once the walk is over.
    SUBCASE("row 2 followed by more text: OK, after a no-match line for the icon") {
        FakeDialog dialog(kToolTitle, {kRow2 + L" 続行できません。"}, {L"OK", L"キャンセル"});
        WalkAndPump();
        CHECK(dialog.clicked == std::vector<std::wstring>{L"OK"});
        CHECK(fixture.log.Lines == std::vector<std::string>{"ダイアログ確認", "メッセージ条件該当無し",
                                                            "メッセージ条件該当有り 押すボタン:\"OK\""});
        CHECK(dt::EnumMode == 0);
        CHECK(dt::hWndEnumDialog == nullptr);
    }
    SUBCASE("rows 3 and 1 in one text: row 1 wins, いいえ(&N)") {
        FakeDialog dialog(kToolTitle, {kRow3 + kRow1}, {L"はい(&Y)", L"いいえ(&N)"});
        WalkAndPump();
        CHECK(dialog.clicked == std::vector<std::wstring>{L"いいえ(&N)"});
    }
    SUBCASE("row 3: はい(&Y)") {
        FakeDialog dialog(kToolTitle, {kRow3}, {L"はい(&Y)", L"いいえ(&N)"});
        WalkAndPump();
        CHECK(dialog.clicked == std::vector<std::wstring>{L"はい(&Y)"});
    }
    // Row 1 asks for いいえ(&N), which this dialog lacks; nothing is remembered between walks, so the
    // second walk matches and logs again, making two such lines.
    SUBCASE("a matching text without its button: nothing clicked, answered again next tick") {
        FakeDialog dialog(kToolTitle, {kRow1}, {L"OK"});
        WalkAndPump();
        WalkAndPump();
        CHECK(dialog.clicked.empty());
        CHECK(std::count(fixture.log.Lines.begin(), fixture.log.Lines.end(),
                         "メッセージ条件該当有り 押すボタン:\"いいえ(&N)\"") == 2);
    }
    // Two no-match lines: one for the icon's static, one for the unknown text.
    SUBCASE("a text nobody knows: no-match lines, nothing clicked") {
        FakeDialog dialog(kToolTitle, {L"想定外のメッセージ"}, {L"OK"});
        WalkAndPump();
        CHECK(dialog.clicked.empty());
        CHECK(fixture.log.Lines == std::vector<std::string>{"ダイアログ確認", "メッセージ条件該当無し",
                                                            "メッセージ条件該当無し"});
    }
    // Neither a dialog under another title nor the tool's frame, which has the right title but is
    // no dialog, leads to any line.
    SUBCASE("another title, or the tool's own frame with its title: not looked at") {
        FakeDialog dialog(L"別のダイアログ", {kRow2}, {L"OK"});
        const FakeSnapIn tool({L"(C:)"});
        WalkAndPump();
        CHECK(dialog.clicked.empty());
        CHECK(fixture.log.Lines.empty());
    }
}

// CloseCompleteDialog finds the dialog by its title and logs two lines whenever it finds it; it
// returns true only when 閉じる was there to click, and the click lands after Pump.
TEST_CASE("Snap-in defragmenter: the completion dialog's 閉じる is clicked while the tool works") {
    AutomationFixture fixture(Chosen({}));
    SUBCASE("with its button") {
        FakeDialog dialog(L"最適化が完了しました", {L"最適化が完了しました。"}, {L"レポートの表示", L"閉じる"});
        CHECK(dt::CloseCompleteDialog());
        Pump();
        CHECK(dialog.clicked == std::vector<std::wstring>{L"閉じる"});
        CHECK(fixture.log.Lines == std::vector<std::string>{"最適化完了ダイアログを確認", "閉じるボタンを押す"});
    }
    SUBCASE("without it: the lines all the same, nothing clicked") {
        FakeDialog dialog(L"最適化が完了しました", {L"最適化が完了しました。"}, {L"OK"});
        CHECK_FALSE(dt::CloseCompleteDialog());
        Pump();
        CHECK(dialog.clicked.empty());
        CHECK(fixture.log.Lines.size() == 2);
    }
    SUBCASE("none shown") {
        CHECK_FALSE(dt::CloseCompleteDialog());
        CHECK(fixture.log.Lines.empty());
    }
}

// A tick counts only when its identifier equals the running timer's Id(); 12345 matches no running
// timer. A TimerBusy flag that is set makes a tick return at once, with nothing logged and no
// drive pressed.
TEST_CASE("Snap-in defragmenter: a late tick of a stopped timer and a tick inside the procedure's own work do nothing") {
    AutomationFixture fixture(Chosen({'C'}));
    const FakeSnapIn tool({L"(C:)"});
    REQUIRE(dt::GetDefragWindowHandles());
    fixture.log.Lines.clear();

    dt::ThirdTimerProc(nullptr, WM_TIMER, 12345, 0);  // stopped: identifier 0
    dt::FirstTimerProc(nullptr, WM_TIMER, 12345, 0);
    CHECK(fixture.log.Lines.empty());

    dt::StartFirstTimer();
    fixture.log.Lines.clear();
    dt::TimerBusy[0] = true;
    dt::FirstTimerProc(nullptr, WM_TIMER, dt::FirstTimer.Id(), 0);
    CHECK(fixture.log.Lines.empty());
    CHECK_FALSE(dt::DialogTimer.Running());
    CHECK(tool.pressedRows.empty());

    dt::TimerBusy[0] = false;
    // With the flag clear the same tick picks C and presses once, starts the dialog timer, stops
    // the first timer and starts the second and third.
    dt::FirstTimerProc(nullptr, WM_TIMER, dt::FirstTimer.Id(), 0);
    CHECK(dt::DialogTimer.Running());
    CHECK(tool.pressedRows.size() == 1);
    CHECK_FALSE(dt::FirstTimer.Running());
    CHECK(dt::SecondTimer.Running());
    CHECK(dt::ThirdTimer.Running());
}

// Settings answers only to SelectDrives, in any letter case; SelectDrive gives an empty string.
TEST_CASE("Snap-in defragmenter task: settings, limits in its section, and the drive string it answers") {
    auto store = std::make_shared<dt::MemorySettingsStore>();
    auto storeSeam = dt::SettingsStoreSeam.Override(store);
    ResetProgramGlobals();
    store->Write("Dusktender", "Defrag(MMC)", "SelectDrive", "00110000000000000000000001");
    store->Write("Dusktender", "Defrag(MMC)", "ButtonWaitSeconds", "60");
    store->Write("Dusktender", "Defrag(MMC)", "RunWaitSeconds", "-1");
    {
        // Scoped so the destructor writes the section back before the reads after the block.
        dt::clsDefragMMC task;
        CHECK(task.TaskName() == "デフラグ(MMC)");
        // Only fixed and RAM drives can be chosen: the prefix has C: and D: fixed, Z: fixed too.
        const std::string drives = task.Settings("SelectDrives");
        CHECK(task.Settings("selectdrives") == drives);
        CHECK(task.Settings("SelectDrive").empty());
        CHECK(drives[2] == '1');
        CHECK(drives[0] == '0');
        CHECK(drives[4] == '0');  // E: is a CD-ROM
        CHECK(task.Limits.ButtonSeconds == 60);
        // -1 is not accepted, so RunSeconds keeps its default of 86400; LaunchWaitSeconds was
        // never stored and comes out as 7200.
        CHECK(task.Limits.RunSeconds == 86400);
        CHECK(task.Limits.LaunchSeconds == 7200);
    }
    // Written back on destruction, the bad limit as its default.
    CHECK(store->Read("Dusktender", "Defrag(MMC)", "RunWaitSeconds", "") == "86400");
    CHECK(store->Read("Dusktender", "Defrag(MMC)", "ButtonWaitSeconds", "") == "60");
    CHECK(store->Read("Dusktender", "Defrag(MMC)", "LaunchWaitSeconds", "") == "7200");
    ResetProgramGlobals();
}

namespace {

// The tool on a thread of its own, which stops answering (HangingThread.h)
// at a message its list is sent.
class ToolThread {
public:
    // The builder makes the FakeSnapIn on HangingThread's thread, which therefore owns its windows
    // and handles the messages sent to the list; the shared_ptr keeps it alive for HangingThread
    // while tool_ keeps a raw view. rows is copied into the lambda so the builder never depends on
    // the caller's vector.
    ToolThread(const std::vector<std::wstring>& rows, UINT listMessage, int at = 1)
        : thread_(
              [this, rows] {
                  auto tool = std::make_shared<FakeSnapIn>(rows);
                  tool_ = tool.get();
                  return HangingThread::Built{tool, tool->list};
              },
              listMessage, at) {}

    HangingThread& Thread() { return thread_; }
    HWND Main() const { return tool_->main; }
    HWND List() const { return tool_->list; }

private:
    // Declared before thread_: members are initialized in declaration order, so this nullptr is
    // set before thread_'s builder can store the real pointer and is never written over it.
    FakeSnapIn* tool_ = nullptr;
    HangingThread thread_;
};

// A log that cannot take a line: every piece of work that logs throws.
struct RefusingLog : dt::LogSink {
    // Every piece of work that writes a line throws at its first line.
    void AddLog(const std::string&) override { throw std::runtime_error("log refused"); }
};

}  // namespace

// In each case the thread stops answering at the given message and the given count.
// SelectNextDrive gives up after a five-second limit instead of waiting, logs the step that was
// waiting, ends the automation as NoAnswer and presses nothing. Later ticks and reads send the
// tool nothing: once woken, the list has seen the message exactly at times.
TEST_CASE("Snap-in defragmenter: a tool that stops answering at any message sent to it ends the automation "
          "with the limit line, and is not sent anything more") {
    struct Case {
        const char* what;
        UINT message;  // where the tool's thread stops answering
        int at;        // the how-many-th time
        const char* step;
    };
    const Case cases[] = {
        {"the row count", LVM_GETITEMCOUNT, 1, "リストビューの項目数の取得"},
        {"REMITEM's own count before a row is read", LVM_GETITEMCOUNT, 2, "リストビューの項目の読み取り"},
        {"a row read", LVM_GETITEMA, 1, "リストビューの項目の読み取り"},
        {"the row selected", LVM_SETITEMA, 1, "リストビューの項目の選択"},
    };
    for (const Case& c : cases) {
        const std::string what = c.what;
        CAPTURE(what);
        AutomationFixture fixture(Chosen({'C'}));
        ToolThread tool({L"ローカル ディスク (C:)"}, c.message, c.at);
        REQUIRE(dt::GetDefragWindowHandles());
        fixture.log.Lines.clear();
        CHECK_FALSE(dt::SelectNextDrive());
        CHECK(tool.Thread().Hangs() == 1);
        // Still asleep after SelectNextDrive returned, which shows the call did not wait for the
        // thread to answer.
        CHECK(tool.Thread().Asleep());  // nothing waited for it to answer
        CHECK(fixture.log.Lines.back() == "待ち時間の上限(5秒)を超えました：デフラグの応答待ち(" + std::string(c.step) + ")");
        CHECK(dt::DefragEnd);
        CHECK(dt::DefragStopReason == dt::DefragStop::NoAnswer);
        CHECK(dt::ToolFoundHung());
        CHECK_FALSE(fixture.Logged("最適化ボタンを押す"));
        // Nothing more goes to it: a later tick of the first timer does nothing.
        dt::StartFirstTimer();
        const size_t lines = fixture.log.Lines.size();
        dt::FirstTimerProc(nullptr, WM_TIMER, dt::FirstTimer.Id(), 0);
        CHECK(fixture.log.Lines.size() == lines);
        // The list is not asked again once the tool is found hung, so its count reads as false.
        CHECK_FALSE(dt::GetListItemCount(tool.List()));
        tool.Thread().WakeAndSettle();
        CHECK(tool.Thread().Seen() == c.at);
    }
}

TEST_CASE("Snap-in defragmenter: the list's style is changed without waiting on a tool that stopped answering") {
    AutomationFixture fixture(Chosen({'C'}));
    SUBCASE("answering: the disabled bit set, true") {
        // Message 0 sets no hang point, so the tool answers throughout and the style change takes
        // effect with no line logged.
        ToolThread tool({L"(C:)"}, 0);
        CHECK(dt::SetWindowEnabledStyle(tool.List(), false));
        CHECK_FALSE(dt::IsWindowActive(tool.List()));
        CHECK(fixture.log.Lines.empty());
    }
    SUBCASE("not answering: false with the limit line, the automation ended") {
        // The thread stops at WM_STYLECHANGING, which the list gets in the course of the style
        // change; the call returns false after the five-second limit.
        ToolThread tool({L"(C:)"}, WM_STYLECHANGING);
        CHECK_FALSE(dt::SetWindowEnabledStyle(tool.List(), false));
        CHECK(tool.Thread().Asleep());
        CHECK(fixture.log.Lines ==
              std::vector<std::string>{"待ち時間の上限(5秒)を超えました：デフラグの応答待ち(リストビューの無効化)"});
        CHECK(dt::DefragStopReason == dt::DefragStop::NoAnswer);
        // The change still waiting for it is made once it answers again.
        tool.Thread().WakeAndSettle();
        // Polls up to 100 times 20 ms, two seconds, for the change still waiting to reach the list
        // once its thread runs again.
        for (int i = 0; i < 100 && dt::IsWindowActive(tool.List()); ++i) Sleep(20);
        CHECK_FALSE(dt::IsWindowActive(tool.List()));
    }
}

TEST_CASE("Snap-in defragmenter: bringing a window of a tool that stopped answering to the front waits for nothing") {
    AutomationFixture fixture(Chosen({'C'}));
    ToolThread tool({L"(C:)"}, 0);
    REQUIRE(dt::GetDefragWindowHandles());
    // HangNow stops the thread at once. The front, press and close actions post rather than send,
    // so none of them waits, and none finds the tool hung.
    tool.Thread().HangNow();
    dt::ForceForeground(tool.Main());
    CHECK(dt::PushDefragButton());
    CHECK(dt::CloseDefragWindow());
    CHECK(tool.Thread().Asleep());
    // Four lines are the header and handle lines from GetDefragWindowHandles.
    CHECK(fixture.log.Lines.size() == 4);  // the handles only: nothing found hung by a post
    CHECK_FALSE(dt::ToolFoundHung());
}

TEST_CASE("Snap-in defragmenter: the task's or the whole run's time limit ends the wait for the button inside the first timer") {
    struct Case {
        const char* limit;
        int taskMinutes;
        bool runLimit;  // a run's limit of one minute, half a second of it left
        const char* line;
    };
    // Both cases leave 500 ms: the task's one minute started 59.5 s ago, or a whole run of one
    // minute started 59.5 s ago with the task given five. Either limit ends the three-second wait
    // for the button first.
    const Case cases[] = {
        {"the task's", 1, false, "時間制限(1分)を超えたため終了します:mmc.exe C:\\dfrg.msc"},
        {"the whole run's, sooner than the task's", 5, true, "実行全体の時間制限(1分)に達したため、残りのタスクを中止します"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.limit);
        AutomationFixture fixture(Chosen({'C'}));
        FakeSnapIn tool({L"(C:)"});
        tool.onPress = FakeSnapIn::OnPress::Nothing;
        REQUIRE(dt::GetDefragWindowHandles());
        dt::DefragLimits.ButtonSeconds = 3;
        // The second argument is the run's limit in minutes, 1 or 0.
        dttest::WallClockRun run(dt::RunDeadline(GetTickCount() - 59'500, c.runLimit ? 1 : 0));
        dt::StartTaskClock(run, c.taskMinutes, "mmc.exe C:\\dfrg.msc");
        if (!c.runLimit) dt::TaskClock.StartTick -= 59'500;  // half a second left of the task's minute
        CHECK(dt::TaskClock.WholeRun == c.runLimit);
        // The time left, in ms, is capped by whichever limit is sooner, 500 ms here in both cases.
        CHECK(dt::WithinTaskTime(INFINITE) <= 500);
        fixture.log.Lines.clear();
        CHECK_FALSE(dt::SelectNextDrive());
        CHECK(dt::DefragStopReason == dt::DefragStop::TaskTimeLimit);
        CHECK(dt::DefragEnd);
        CHECK(dt::TaskTimeOver());
        REQUIRE(fixture.log.Lines.size() >= 2);
        // end()[-2] is the line before the last: the wait for the button was under way when the
        // limit struck.
        CHECK(fixture.log.Lines.end()[-2] == "最適化ボタンの非活性化待ち");
        CHECK(fixture.log.Lines.back() == c.line);
        CHECK(run.LimitReached() == c.runLimit);
        Pump();
        CHECK(IsWindow(tool.main));  // ended with the whole task, not asked to close here
    }
}

TEST_CASE("Snap-in defragmenter: an exception in a timer procedure or the window walk stays inside it") {
    AutomationFixture fixture(Chosen({'C'}));
    SUBCASE("the dialog walk passes the window over and goes on") {
        FakeDialog dialog(kToolTitle, {kRow2}, {L"OK"});
        // The override lasts to the end of the subcase, so every line the walk tries to write
        // throws.
        auto refusing = dt::LogSinkSeam.Override(std::make_shared<RefusingLog>());
        BOOL result = FALSE;
        CHECK_NOTHROW(result = dt::DefragWndEnumProc(dialog.get(), 0));
        // TRUE keeps EnumWindows going to the next window in spite of the exception, and EnumMode
        // is back to 0.
        CHECK(result == TRUE);
        CHECK(dt::EnumMode == 0);
    }
    SUBCASE("a timer's tick ends the automation") {
        const FakeSnapIn tool({L"(C:)"});
        REQUIRE(dt::GetDefragWindowHandles());
        dt::StartFirstTimer();
        dt::StartThirdTimer();
        auto refusing = dt::LogSinkSeam.Override(std::make_shared<RefusingLog>());
        // The exception is caught inside the procedure, ends the automation as a Fault and clears
        // the first timer's busy flag so later ticks are not shut out.
        CHECK_NOTHROW(dt::FirstTimerProc(nullptr, WM_TIMER, dt::FirstTimer.Id(), 0));
        CHECK(dt::DefragEnd);
        CHECK(dt::DefragStopReason == dt::DefragStop::Fault);
        CHECK_FALSE(dt::TimerBusy[0]);
        CHECK_NOTHROW(dt::ThirdTimerProc(nullptr, WM_TIMER, dt::ThirdTimer.Id(), 0));
        CHECK_FALSE(dt::TimerBusy[2]);
    }
}

namespace {

// Blocks below 4 GB refused at the first hints: the search has to go on.
int blocksAsked = 0;
// Number of hinted requests after the first, unhinted one that come back empty.
int refusedHints = 0;
// Address of the high block, kept so the test can check that the region is free afterwards.
void* highBlock = nullptr;

// Call 1 comes without a hint and gets a top-down block, which the REQUIRE insists lies above 4
// GB. Calls 2 to 1 + refusedHints return empty, and the next call gets a block at its hint. With
// refusedHints = 5, calls 2 to 6 fail and call 7 succeeds.
dt::RemoteMemory HighFirstThenRefused(size_t bytes, void* hint) {
    ++blocksAsked;
    if (!hint) {
        // The system's own choice, far up as a 64-bit system may place it.
        void* high = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE);
        REQUIRE(reinterpret_cast<UINT_PTR>(high) > 0xFFFFFFFFu);
        VirtualFree(high, 0, MEM_RELEASE);
        highBlock = high;
        return dt::RemoteMemory(GetCurrentProcess(), bytes, high);
    }
    if (blocksAsked <= 1 + refusedHints) return dt::RemoteMemory();
    return dt::RemoteMemory(GetCurrentProcess(), bytes, hint);
}

}  // namespace

TEST_CASE("Snap-in defragmenter: record memory below 4 GB is looked for at one hint after another") {
    LogCapture log;
    // Reset before the subcases because doctest runs the test case's body again for each subcase.
    blocksAsked = 0;
    SUBCASE("the system's choice too high, the first hints refused: a later hint") {
        refusedHints = 5;
        const dt::RemoteMemory memory = dt::AllocateBelow4GB(256, HighFirstThenRefused);
        REQUIRE(memory);
        CHECK(reinterpret_cast<UINT_PTR>(memory.get()) <= 0xFFFFFFFFu);
        // The sixth hint is at least five steps above the first, which the success on call 7
        // implies.
        CHECK(reinterpret_cast<UINT_PTR>(memory.get()) >= dt::kFirstLowHint + 5 * dt::kLowHintStep);
        CHECK(blocksAsked >= 7);
        CHECK(log.Lines.empty());
        // The block too high for the record was given back.
        MEMORY_BASIC_INFORMATION region{};
        REQUIRE(VirtualQuery(highBlock, &region, sizeof region) != 0);
        CHECK(region.State == MEM_FREE);
    }
    SUBCASE("every hint refused: nothing, and a line that says so") {
        refusedHints = 1000;
        const dt::RemoteMemory memory = dt::AllocateBelow4GB(256, HighFirstThenRefused);
        CHECK_FALSE(memory);
        // One unhinted call, then one call per hint from kFirstLowHint to kLastLowHint inclusive,
        // which is (last - first) / step + 1 hints.
        CHECK(blocksAsked == 1 + static_cast<int>((dt::kLastLowHint - dt::kFirstLowHint) / dt::kLowHintStep) + 1);
        CHECK(log.Lines == std::vector<std::string>{"リストビューの読み取り用のメモリを4GB未満に確保できませんでした"});
    }
}
