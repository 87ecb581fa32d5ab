/*
 * Checks every form of the program from outside its code, each loaded over a fixture main window.
 * Captions and controls must fit at several DPI and font sizes, and a DPI change must lay a form
 * out again with a new font. Each window must have no clashing Alt letters, and F1 must open its
 * own help page. The main and log windows must answer their keys, and screen readers must get
 * names and tick states through IAccessible. kForms is the one table the per-form tests walk
 * through ForEachForm. Display metrics and the help viewer are replaced through seams for the
 * length of a test.
 */
#include <doctest/doctest.h>

#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FixedDisplay.h"
#include "MainWindowFixture.h"
#include "RecordingHelp.h"
#include "about/frmAbout.h"
#include "app/frmCountdown.h"
#include "app/frmFinish.h"
#include "app/frmLog.h"
#include "app/frmRights.h"
#include "app/frmSchedule.h"
#include "app/frmTimeLimit.h"
#include "platform/CaptionFit.h"
#include "platform/ComApartment.h"
#include "platform/Clipboard.h"
#include "platform/MessagePump.h"
#include "core/AppLog.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"
#include "tasks/frmChkdsk.h"
#include "tasks/frmDefragXP.h"
#include "tasks/frmNortonAntiVirus.h"
#include "tasks/frmScandisk.h"
#include "usertasks/frmCustom.h"

using namespace dttest;

namespace {

// Each form of the program, loaded (hidden) over the main window; the
// object stays alive in keep while the test looks at its window. HelpPage:
// where F1 opens the help.
struct FormCase {
    // Shown in a failing check's context through CAPTURE in ForEachForm.
    const char* Name;
    // Gets the main window as owner and returns the form's window. It stores the form object in
    // keep, since the returned handle alone would not keep the form alive.
    std::function<HWND(HWND owner, std::shared_ptr<void>& keep)> Load;
    // Compared exactly, fragment included, with every page F1 opened.
    const char* HelpPage;
};

// For forms whose Load takes only the owner. REQUIRE stops the case if loading fails. The typed
// shared_ptr stored in a shared_ptr<void> still runs Form's destructor when keep is dropped.
template <class Form>
HWND LoadForm(HWND owner, std::shared_ptr<void>& keep) {
    auto form = std::make_shared<Form>();
    REQUIRE(form->Load(owner));
    keep = form;
    return form->Handle();
}

// The main entry stores nothing and returns the owner itself. Forms whose Load needs more
// arguments are written as lambdas, given their longest contents so the fit checks measure the
// worst case.
const FormCase kForms[] = {
    {"main", [](HWND owner, std::shared_ptr<void>&) { return owner; }, "mainwindow.htm"},
    {"log",
     [](HWND, std::shared_ptr<void>& keep) {
         auto log = std::make_shared<dt::frmLog>();
         // The log window is created with no owner, so the owner argument is ignored.
         REQUIRE(log->CreateWindowNow());
         keep = log;
         return log->Handle();
     },
     "log.htm"},
    {"finish",
     [](HWND owner, std::shared_ptr<void>& keep) {
         auto form = std::make_shared<dt::frmFinish>();
         REQUIRE(form->Load(owner, dt::FinishChoice{0, false}));
         keep = form;
         return form->Handle();
     },
     "finish.htm"},
    {"countdown",
     [](HWND owner, std::shared_ptr<void>& keep) {
         auto form = std::make_shared<dt::frmCountdown>();
         REQUIRE(form->Load(owner, "シャットダウン", 3600));  // the longest title
         keep = form;
         return form->Handle();
     },
     "finish.htm#countdown"},
    {"custom task", LoadForm<dt::frmCustom>, "custom.htm"},
    {"scandisk", LoadForm<dt::frmScandisk>, "builtin.htm#scandisk"},
    {"chkdsk", LoadForm<dt::frmChkdsk>, "builtin.htm#chkdsk"},
    {"defrag drives", LoadForm<dt::frmDefragXP>, "builtin.htm#defragxp"},
    {"antivirus", LoadForm<dt::frmNortonAntiVirus>, "builtin.htm#nav"},
    {"time limit", LoadForm<dt::frmTimeLimit>, "options.htm#timelimit"},
    {"schedule", LoadForm<dt::frmSchedule>, "schedule.htm"},
    {"about", LoadForm<dt::frmAbout>, "plugin.htm"},
    {"rights",
     [](HWND owner, std::shared_ptr<void>& keep) {
         auto form = std::make_shared<dt::frmRights>();
         // The longest list: every task that needs the rights.
         REQUIRE(form->Load(owner, {"チェックディスク", "デフラグ", "デフラグ(XP)", "デフラグ(MMC)"}));
         keep = form;
         return form->Handle();
     },
     "rights.htm"},
};

// Each form in turn, loaded over main, named in a failure's context and
// alive while look sees its window.
void ForEachForm(HWND main, const std::function<void(const FormCase&, HWND window)>& look) {
    // keep lives for one iteration, so each form is destroyed after look returns and before the
    // next form loads.
    for (const FormCase& form : kForms) {
        const std::string name = form.Name;
        CAPTURE(name);
        std::shared_ptr<void> keep;
        look(form, form.Load(main, keep));
    }
}

// A pixel density paired with a font scale in percent.
struct Screen {
    int Dpi, FontPercent;
};
// Three densities at normal font, plus 96 and 144 with the font at 150 percent.
const Screen kScreens[] = {{96, 100}, {144, 100}, {192, 100}, {96, 150}, {144, 150}};

// EnumChildWindows visits every descendant, so each child is measured against its own parent's
// client area in that parent's coordinates. Only visible children that pass the right or bottom
// edge are reported; left and top are not checked. For example, a child spanning 10 to 210 in a
// 200-wide client is reported as ending at 210.
BOOL CALLBACK CollectOutside(HWND child, LPARAM param) {
    auto& out = *reinterpret_cast<std::vector<std::string>*>(param);
    HWND parent = GetParent(child);
    RECT client{}, place{};
    GetClientRect(parent, &client);
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    if (IsWindowVisible(child) && (place.right > client.right || place.bottom > client.bottom))
        out.push_back(std::to_string(GetDlgCtrlID(child)) + " \"" + dt::GetWindowTextUtf8(child) + "\" ends at " +
                      std::to_string(place.right) + "," + std::to_string(place.bottom) + " in " +
                      std::to_string(client.right) + "x" + std::to_string(client.bottom));
    return TRUE;
}

// Joins the unfitting captions, one per line, so an empty string means all fit and a failure
// prints the list.
std::string Misfits(HWND window, int dpi) {
    std::string all;
    for (const std::string& line : dt::CaptionsThatDoNotFit(window, dpi)) all += line + "\n";
    return all;
}

// The plug-in list's columns side by side within the list, each as wide as its header.
std::string ColumnMisfits(HWND list) {
    std::string all;
    RECT client{};
    GetClientRect(list, &client);
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    int right = 0;
    const dt::WindowDC dc(list);
    const dt::SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
    for (int i = 0; i < count; ++i) {
        // Header texts longer than 63 characters are cut to fit the buffer before measuring.
        wchar_t text[64] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT | HDI_WIDTH;
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(header, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        SIZE extent{};
        GetTextExtentPoint32W(dc.get(), text, lstrlenW(text), &extent);
        if (extent.cx > item.cxy) all += dt::Narrow(text) + " needs " + std::to_string(extent.cx) + ", has " +
                                         std::to_string(item.cxy) + "\n";
        right += item.cxy;
    }
    if (right > client.right)
        all += "columns end at " + std::to_string(right) + " in " + std::to_string(client.right) + "\n";
    return all;
}

}  // namespace

// Each screen gets its own display override and a fresh fixture, so every window is created at
// that density. The long Japanese task name gives the task list its widest row.
TEST_CASE("forms: every caption fits its control, inside the form, at 96, 144 and 192 DPI and a larger font") {
    for (const Screen& screen : kScreens) {
        auto display = std::make_shared<FixedDisplay>(screen.Dpi, screen.FontPercent);
        auto seam = dt::DisplayMetricsSeam.Override(display);
        MainFixture f;
        f.Add("プラグインの長い名前のタスク", true, 0, true);
        const HWND main = f.Load().Handle();
        CAPTURE(screen.Dpi);
        CAPTURE(screen.FontPercent);
        ForEachForm(main, [&](const FormCase&, HWND window) {
            REQUIRE(window);
            CHECK(Misfits(window, screen.Dpi) == "");
            // The plug-in list is checked in whichever form other than main holds it.
            // dt::PluginListView may be null when none is open.
            if (window != main && dt::PluginListView && IsChild(window, dt::PluginListView))
                CHECK(ColumnMisfits(dt::PluginListView) == "");
            std::vector<std::string> outside;
            if (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)  // the log's list follows the window
                EnumChildWindows(window, CollectOutside, reinterpret_cast<LPARAM>(&outside));
            CHECK(outside.empty());
            // Each offending child is printed, so a failure names the control and its edges.
            for (const std::string& line : outside) MESSAGE(line);
        });
    }
}

namespace {

// The control's rectangle is mapped from screen coordinates to its parent's client coordinates.
RECT PlaceIn(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// lfHeight is negative for a character height and positive for a cell height. The absolute value
// is used, so the two compare by size.
int FontHeight(HFONT font) {
    LOGFONTW description{};
    GetObjectW(font, sizeof description, &description);
    return description.lfHeight < 0 ? -description.lfHeight : description.lfHeight;
}

// What the system sends a window moved onto a monitor of another DPI: the
// new DPI and the place it suggests.
void MoveToMonitorOf(HWND window, int dpi, POINT at) {
    RECT now{};
    GetWindowRect(window, &now);
    const int old = dt::Display().WindowDpi(nullptr);
    RECT suggested{at.x, at.y, at.x + MulDiv(now.right - now.left, dpi, old),
                   at.y + MulDiv(now.bottom - now.top, dpi, old)};
    SendMessageW(window, dt::WmDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

}  // namespace

TEST_CASE("forms: moved to a monitor of another DPI, a form lays out again with the font for it") {
    auto display = std::make_shared<FixedDisplay>(96);
    auto seam = dt::DisplayMetricsSeam.Override(display);
    MainFixture f;
    f.Add("タスク", true, 0, true);
    dt::frmMain& main = f.Load();
    auto finish = std::make_shared<dt::frmFinish>();
    REQUIRE(finish->Load(main.Handle(), dt::FinishChoice{0, false}));
    dt::frmLog log;
    REQUIRE(log.CreateWindowNow());

    // The sizes at 96 are recorded first, so the checks after the move can demand roughly double.
    const int rowAt96 = static_cast<int>(SendMessageW(main.TaskList().Handle(), LB_GETITEMHEIGHT, 0, 0));
    const RECT okAt96 = PlaceIn(finish->Control(IDOK));
    const int logFontAt96 = FontHeight(reinterpret_cast<HFONT>(SendMessageW(log.ListBox(), WM_GETFONT, 0, 0)));
    const int logRowAt96 = static_cast<int>(SendMessageW(log.ListBox(), LB_GETITEMHEIGHT, 0, 0));

    // The display switches before the messages, so each window's handler reads 192 when it lays
    // out again.
    display->SetDpi(192);
    for (HWND window : {main.Handle(), finish->Handle(), log.Handle()}) MoveToMonitorOf(window, 192, POINT{-1500, 40});

    // Each control from its table at the new DPI, in the message font for it.
    const RECT ok = PlaceIn(finish->Control(IDOK));
    // The OK button's place comes from its twip table at 192. Its width must be at least twice the
    // width at 96, less one pixel for rounding.
    CHECK(ok.left == dt::TwipsToPixels(2280, 192));
    CHECK(ok.right - ok.left == dt::TwipsToPixels(1095, 192));
    CHECK(ok.right - ok.left >= 2 * (okAt96.right - okAt96.left) - 1);
    CHECK(finish->Layout().Dpi() == 192);
    for (HWND control : {finish->Control(IDOK), main.Control(dt::frmMain::IdCmdRun), main.TaskList().Handle()})
        CHECK(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)) == display->MessageFont(192));
    CHECK(FontHeight(display->MessageFont(192)) >= 2 * FontHeight(display->MessageFont(96)) - 1);
    // The client area at the design size for the new DPI, at the suggested place.
    RECT client{}, outer{};
    GetClientRect(finish->Handle(), &client);
    GetWindowRect(finish->Handle(), &outer);
    // The client width equals the design width of 3495 twips at the new density. outer.left shows
    // that the suggested place was taken.
    CHECK(client.right == finish->Layout().Pixels(3495));
    CHECK(outer.left == -1500);
    // The rows of the check-box list and of the log follow their fonts.
    CHECK(SendMessageW(main.TaskList().Handle(), LB_GETITEMHEIGHT, 0, 0) > rowAt96 * 3 / 2);
    CHECK(FontHeight(reinterpret_cast<HFONT>(SendMessageW(log.ListBox(), WM_GETFONT, 0, 0))) >= 2 * logFontAt96 - 1);
    CHECK(SendMessageW(log.ListBox(), LB_GETITEMHEIGHT, 0, 0) > logRowAt96 * 3 / 2);
    // And every caption still fits.
    for (HWND window : {main.Handle(), finish->Handle()}) CHECK(Misfits(window, 192) == "");
}

namespace {

// The letter after a single "&" of a caption; 0 for none.
wchar_t MnemonicOf(const std::wstring& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&') continue;
        if (caption[i + 1] == L'&') {
            ++i;
            continue;
        }
        return static_cast<wchar_t>(towupper(caption[i + 1]));
    }
    return 0;
}

// A window's Alt+letters with their captions, and its buttons that have none.
struct Mnemonics {
    // Each Alt letter with its caption, kept so a clash can name both controls.
    std::vector<std::pair<wchar_t, std::string>> letters;
    // Captions of buttons that have no letter and are not exempt.
    std::vector<std::string> buttonsWithout;
};

// Only statics and buttons are looked at. A static with SS_NOPREFIX shows "&" literally, so it has
// no letter. The low four style bits hold the button type, which tells group boxes apart; a group
// box may have a letter but is never required to.
BOOL CALLBACK CollectMnemonic(HWND child, LPARAM param) {
    auto& found = *reinterpret_cast<Mnemonics*>(param);
    wchar_t kind[32] = {};
    GetClassNameW(child, kind, 32);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (!lstrcmpiW(kind, L"Static") && (style & SS_NOPREFIX)) return TRUE;
    if (lstrcmpiW(kind, L"Static") && lstrcmpiW(kind, L"Button")) return TRUE;
    const std::string caption = dt::GetWindowTextUtf8(child);
    const std::wstring wide = dt::Widen(caption);
    if (const wchar_t letter = MnemonicOf(wide)) {
        found.letters.push_back({letter, caption});
    } else if (!lstrcmpiW(kind, L"Button") && (style & 0xF) != BS_GROUPBOX && wide.size() > 1 && caption != "..." &&
               caption != "OK" && caption != "キャンセル" && caption != "管理者として再起動" &&
               caption != "このまま実行") {
        // OK and キャンセル have Enter and Escape; a one-character caption
        // (the arrows, which have Alt+↑ and Alt+↓, the days of the week) is
        // reached with Tab and the arrow keys. The rights question's buttons
        // carry their given words exactly: Enter restarts, Tab reaches the other.
        found.buttonsWithout.push_back(caption);
    }
    return TRUE;
}

}  // namespace

// The menu bar's letters join the controls' letters. Every pair is compared, so three controls on
// one letter give three clash lines.
TEST_CASE("forms: no two controls (nor the menu bar) of a window share a mnemonic, and every button has one") {
    MainFixture f;
    const HWND main = f.Load().Handle();
    ForEachForm(main, [](const FormCase&, HWND window) {
        Mnemonics found;
        EnumChildWindows(window, CollectMnemonic, reinterpret_cast<LPARAM>(&found));
        auto& letters = found.letters;
        if (HMENU bar = GetMenu(window))
            for (int i = 0; i < GetMenuItemCount(bar); ++i) {
                wchar_t text[128] = {};
                GetMenuStringW(bar, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
                if (const wchar_t letter = MnemonicOf(text)) letters.push_back({letter, dt::Narrow(text)});
            }
        std::string clashes;
        for (size_t i = 0; i < letters.size(); ++i)
            for (size_t j = i + 1; j < letters.size(); ++j)
                if (letters[i].first == letters[j].first) clashes += letters[i].second + " / " + letters[j].second + "\n";
        CHECK(clashes == "");
        for (const std::string& caption : found.buttonsWithout) {
            CAPTURE(caption);
            // Fails once per button without a letter, with its caption captured for the report.
            CHECK_MESSAGE(false, "a button without an Alt+letter");
        }
    });
}

namespace {

// F1 pressed in the window: posted to its first child (where the focus
// would be), or to the window itself when it has none, and handled by the
// program's own message loop. Every page opened, so that a key that opened
// two shows it.
std::string PageOfF1(HWND window, RecordingHelp& help) {
    // Pages are cleared first, so only this key press's pages are counted.
    help.Pages.clear();
    HWND target = GetWindow(window, GW_CHILD);
    PostMessageW(target ? target : window, WM_KEYDOWN, VK_F1, 0);
    // DoEvents runs the posted key through the program's own loop, where F1 is handled.
    dt::DoEvents();
    std::string pages;
    // Pages are joined with " | ", so a key that opened two pages gives "a | b" and fails the
    // exact match.
    for (const std::string& page : help.Pages) pages.append(pages.empty() ? "" : " | ").append(page);
    return pages;
}

}  // namespace

TEST_CASE("F1: each window opens the help at its own page") {
    auto help = std::make_shared<RecordingHelp>();
    // The recording help viewer takes the place of the real one for this test, so no help window
    // opens.
    auto seam = dt::HelpViewerSeam.Override(help);
    MainFixture f;
    const HWND main = f.Load().Handle();
    ForEachForm(main, [&](const FormCase& form, HWND window) { CHECK(PageOfF1(window, *help) == form.HelpPage); });
    // The drive dialog of the snap-in defragmenter is the XP defragmenter's, at its task's page.
    dt::frmDefragXP snapIn;
    // This Load takes the help page explicitly, which lets the same form serve another task's
    // page.
    REQUIRE(snapIn.Load(main, "builtin.htm#defragmmc"));
    CHECK(PageOfF1(snapIn.Handle(), *help) == "builtin.htm#defragmmc");
}

TEST_CASE("main window: Alt+Up and Alt+Down move the selected row as the buttons do") {
    MainFixture f;
    f.Add("A", true, 0, true);
    f.Add("B", true, 1, false);
    dt::frmMain& main = f.Load();
    auto altKey = [&](WPARAM key) {
        // lParam bit 29 is the context code, which marks Alt as held for a WM_SYSKEYDOWN.
        PostMessageW(main.TaskList().Handle(), WM_SYSKEYDOWN, key, 0x20000000);
        Pump();
    };
    // Selecting A and then RowClick makes the list's state match a click on the row before the
    // keys.
    main.TaskList().Select(0);
    main.RowClick();
    altKey(VK_DOWN);
    CHECK(f.Rows() == std::vector<std::string>{"B", "A", "シャットダウン"});
    CHECK(main.TaskList().Selected() == 1);
    CHECK(main.TaskList().Checked(1));  // the tick goes with its task
    // The finish row stays last, so moving a task below it is refused with a beep recorded in the
    // journal.
    altKey(VK_DOWN);  // not past the finish row: a beep, nothing moves
    CHECK(f.Rows() == std::vector<std::string>{"B", "A", "シャットダウン"});
    CHECK(f.Count("beep") == 1);
    altKey(VK_UP);
    CHECK(f.Rows() == std::vector<std::string>{"A", "B", "シャットダウン"});
}

TEST_CASE("log window: owned by the main window, with the icon; the list takes the focus, scrolls sideways and copies") {
    MainFixture f;
    dt::frmMain& main = f.Load();
    dt::frmLog log;
    REQUIRE(log.Load());
    dt::AddLog("一行目");
    // A 300-character line is wider than the list, so it must set a horizontal extent past the
    // client's width.
    dt::AddLog(std::string(300, 'x'));
    dt::AddLog("三行目");
    log.Show(main.Handle());
    Pump();
    CHECK(GetWindow(log.Handle(), GW_OWNER) == main.Handle());
    CHECK(SendMessageW(log.Handle(), WM_GETICON, ICON_SMALL, 0) != 0);
    SetFocus(log.Handle());
    CHECK(GetFocus() == log.ListBox());
    RECT client{};
    GetClientRect(log.ListBox(), &client);
    CHECK(SendMessageW(log.ListBox(), LB_GETHORIZONTALEXTENT, 0, 0) > client.right);
    // Two of the three lines selected, then Ctrl+C as the keyboard sends it.
    SendMessageW(log.ListBox(), LB_SETSEL, TRUE, 0);
    SendMessageW(log.ListBox(), LB_SETSEL, TRUE, 2);
    // The high bit in the thread's keyboard state makes Control read as down while the posted 'C'
    // is handled. The state is cleared again afterwards, so later tests do not see Control held.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    PostMessageW(log.ListBox(), WM_KEYDOWN, 'C', 0);
    Pump();
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    const std::string copied = dt::TextOnClipboard(nullptr);
    // Only the selected rows, 0 and 2, are copied, each followed by CRLF, and with their time
    // stamps as RowText gives them.
    CHECK(copied == log.RowText(0) + "\r\n" + log.RowText(2) + "\r\n");
    CHECK(copied.find("一行目") != std::string::npos);
}

namespace {

// A control as a screen reader sees it: the object the system hands out
// for it (WM_GETOBJECT, as a reader's process would ask).
class ReaderView {
public:
    // The object is asked for the client area. A failed request stops the case with the HRESULT
    // captured.
    explicit ReaderView(HWND control) {
        // Written out: the IID_IAccessible of the toolchain's import library is not the system's.
        const IID accessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
        const HRESULT result = AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), accessible,
                                                          reinterpret_cast<void**>(&object_));
        CAPTURE(result);
        REQUIRE(object_ != nullptr);
    }
    // The destructor body runs before the members are destroyed, so object_ is released while
    // apartment_ is still alive.
    ~ReaderView() {
        if (object_) object_->Release();
    }
    // Copying is deleted, so object_ is released exactly once.
    ReaderView(const ReaderView&) = delete;
    ReaderView& operator=(const ReaderView&) = delete;

    std::string Name(long child) const {
        BSTR name = nullptr;
        if (FAILED(object_->get_accName(Child(child), &name)) || !name) return "<none>";
        const std::string text = dt::Narrow(name);
        SysFreeString(name);
        return text;
    }
    // Returns -1 when the call fails or the state is not a VT_I4.
    long State(long child) const {
        VARIANT state;
        VariantInit(&state);
        if (FAILED(object_->get_accState(Child(child), &state)) || state.vt != VT_I4) return -1;
        return state.lVal;
    }
    bool Ticked(long child) const { return (State(child) & STATE_SYSTEM_CHECKED) != 0; }
    // Stays -1 if the call does not set the count.
    long Rows() const {
        LONG count = -1;
        object_->get_accChildCount(&count);
        return count;
    }

private:
    // Builds the VT_I4 variant that IAccessible takes as a child id.
    static VARIANT Child(long child) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = child;
        return v;
    }
    // Declared before object_, so the apartment exists before the object is fetched and outlives
    // its Release.
    dt::ComApartment apartment_;
    IAccessible* object_ = nullptr;
};

// A name that says something aloud: more than dots and blanks.
bool SaysSomething(const std::string& name) {
    return name != "<none>" && dt::Widen(name).find_first_not_of(L" .\u2026\u30FB") != std::wstring::npos;
}

// Collects check boxes and radio buttons as well as push buttons, skipping only group boxes.
BOOL CALLBACK CollectButton(HWND child, LPARAM param) {
    wchar_t kind[32] = {};
    GetClassNameW(child, kind, 32);
    if (!lstrcmpiW(kind, L"Button") && (GetWindowLongW(child, GWL_STYLE) & 0xF) != BS_GROUPBOX)
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
    return TRUE;
}

}  // namespace

TEST_CASE("readers: every button of every form has a name that says something (「...」 is 参照)") {
    MainFixture f;
    const HWND main = f.Load().Handle();
    int browseButtons = 0;
    ForEachForm(main, [&](const FormCase&, HWND window) {
        std::vector<HWND> buttons;
        EnumChildWindows(window, CollectButton, reinterpret_cast<LPARAM>(&buttons));
        for (HWND button : buttons) {
            const std::string caption = dt::GetWindowTextUtf8(button);
            // The temporary ReaderView releases its object at the end of this statement, before
            // the next button.
            const std::string spoken = ReaderView(button).Name(CHILDID_SELF);
            CAPTURE(caption);
            CHECK(SaysSomething(spoken));
            if (caption == "...") {
                ++browseButtons;
                CHECK(spoken == "参照");
            }
        }
    });
    // The count spans every form, so each form's "..." button has to be named 参照.
    CHECK(browseButtons == 2);  // the custom task's program and the scanner's folder
}

TEST_CASE("readers: the task list tells each row's text and whether it is ticked, as the tick changes") {
    MainFixture f;
    f.Add("A", true, 0, true);
    f.Add("B", true, 1, false);
    dt::frmMain& main = f.Load();
    const ReaderView list(main.TaskList().Handle());
    // Rows are 1-based children: A, B and then the finish row.
    CHECK(list.Rows() == 3);
    CHECK(list.Name(1) == "A");
    CHECK(list.Name(2) == "B");
    CHECK(list.Name(3) == "シャットダウン");
    CHECK(list.Ticked(1));
    CHECK_FALSE(list.Ticked(2));
    // A reader hears of the change as it happens.
    static std::vector<std::pair<DWORD, LONG>> events;
    events.clear();
    const HWINEVENTHOOK hook = SetWinEventHook(
        EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
        [](HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG child, DWORD, DWORD) {
            if (object == OBJID_CLIENT) events.push_back({event, child});
        },
        GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
    REQUIRE(hook != nullptr);
    // Space on the selected row ticks B. A's tick must stay as it was.
    main.TaskList().Select(1);
    PostMessageW(main.TaskList().Handle(), WM_KEYDOWN, VK_SPACE, 0);
    Pump();
    CHECK(list.Ticked(2));
    CHECK(list.Ticked(1));
    CHECK(list.Name(4) == "<none>");  // no row there
    // A mark is prepended to the row's spoken name, so A is read as "○ A", and a name change event
    // must be raised for it.
    main.TaskList().SetMark(0, "○");  // as drawn after a run
    Pump();
    UnhookWinEvent(hook);
    CHECK(list.Name(1) == "○ A");
    // Each event must be seen at least once, since the hook may report more than one.
    const std::pair<DWORD, LONG> stateOfB{EVENT_OBJECT_STATECHANGE, 2}, nameOfA{EVENT_OBJECT_NAMECHANGE, 1};
    CHECK(std::count(events.begin(), events.end(), stateOfB) >= 1);
    CHECK(std::count(events.begin(), events.end(), nameOfA) >= 1);
}

TEST_CASE("readers: the log's rows are read as their lines") {
    dt::frmLog log;
    REQUIRE(log.Load());
    dt::AddLog("一行目");
    dt::AddLog("二行目");
    // Lines added before the window existed must be read as rows once it is created.
    REQUIRE(log.CreateWindowNow());
    const ReaderView list(log.ListBox());
    CHECK(list.Rows() == 2);
    // Each row is read with its full text, time stamp included, as RowText gives it.
    CHECK(list.Name(1) == log.RowText(0));
    CHECK(list.Name(2) == log.RowText(1));
    CHECK(list.Name(2).find("二行目") != std::string::npos);
}
