// What the main window shows of a run besides its caption: the status line
// (the running task and its time, the summary after, the last run's at
// start-up), the rows' marks and the taskbar button's progress.
#include <doctest/doctest.h>

#include <windows.h>

#include <algorithm>

#include "MainWindowFixture.h"
#include "core/TaskOutcome.h"
#include "platform/MessagePump.h"
#include "platform/TextConv.h"
#include "platform/WindowBase.h"
#include "platform/WinHandles.h"
#include "FixedDisplay.h"
#include "app/RunReport.h"

using namespace dttest;
using dt::frmMain;

namespace {

// The status line: its left part (head and tail) and " | " before its right
// part. What is shown must be that line: the head and the right part whole,
// the tail whole or cut with an ellipsis.
std::string StatusText(frmMain& main) {
    const dt::StatusLine& line = main.Status().Line();
    const std::string left = dt::GetWindowTextUtf8(main.Control(frmMain::IdLblStatus));
    const std::string right = dt::GetWindowTextUtf8(main.Control(frmMain::IdLblStatusRight));
    CHECK(left.rfind(line.Head, 0) == 0);
    const std::string shownTail = left.substr(std::min(left.size(), line.Head.size()));
    const bool cut = shownTail.size() >= 3 && shownTail.compare(shownTail.size() - 3, 3, "…") == 0 &&
                     line.Tail.rfind(shownTail.substr(0, shownTail.size() - 3), 0) == 0;
    CHECK((shownTail == line.Tail || cut));
    CHECK(right == line.Right);
    return line.Head + line.Tail + (line.Right.empty() ? "" : " | " + line.Right);
}

RECT PlaceIn(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int TextWidth(HWND control, const std::string& text) {
    const dt::WindowDC dc(control);
    const dt::SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    const std::wstring wide = dt::Widen(text);
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &extent);
    return extent.cx;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST_CASE("run status: the running task and its time, a mark per row and on the running one, the taskbar; the marks go with an edit") {
    MainFixture f;
    FakeTask& a = f.Add("A", true, 0, true);
    FakeTask& b = f.Add("B", true, 1, true);
    FakeTask& c = f.Add("C", true, 2, true);
    f.store->Write("Dusktender", "Settings", "RunShutdown", "False");
    frmMain& main = f.Load();
    std::string duringA, duringB, laterInB, markOfB;
    int boldDuringB = -2;
    a.OnRun = [&] { duringA = StatusText(main); };
    b.OnRun = [&] {
        duringB = StatusText(main);
        markOfB = main.TaskList().Mark(1);
        boldDuringB = main.TaskList().Emphasis();
        // The window's own timer moves the time on while the task runs.
        dt::PumpUntil([&] { return StatusText(main) != duringB; }, 50, 5000);
        laterInB = StatusText(main);
    };
    b.Outcome = {dt::TaskOutcome::ErrorExit, 2};
    c.Outcome = {dt::TaskOutcome::TimeLimit, 0};
    f.Click(frmMain::IdCmdRun);

    CHECK(duringA == "実行中 1/3: A | 経過 0分00秒");
    CHECK(duringB == "実行中 2/3: B | 経過 0分00秒");
    CHECK(markOfB == "→");
    CHECK(boldDuringB == 1);
    // A busy machine may deliver the first tick a second late.
    CHECK(laterInB != duringB);
    CHECK(laterInB.rfind("実行中 2/3: B | 経過 0分0", 0) == 0);
    const std::string after = StatusText(main);
    CHECK(after.rfind("前回の実行 ", 0) == 0);
    CHECK(EndsWith(after, " | 3 件中 1 件正常終了、1 件エラー終了、1 件時間制限で終了"));
    CHECK(main.TaskList().Mark(0) == "○");
    CHECK(main.TaskList().Mark(1) == "×");
    CHECK(main.TaskList().Mark(2) == "△");
    CHECK(main.TaskList().Emphasis() == -1);  // no task runs now
    CHECK(main.TaskList().Mark(3).empty());  // the finish row
    CHECK(main.TaskList().Text(0) == "A");   // drawn, not written into the row
    CHECK(f.system->Taskbar == std::vector<std::string>{"normal 0/3", "normal 1/3", "error 2/3", "error 3/3", "none"});

    // A tick taken off is an edit of the list: the marks go, the summary stays.
    main.TaskList().Select(1);
    SendMessageW(main.TaskList().Handle(), WM_KEYDOWN, VK_SPACE, 0);
    CHECK(main.TaskList().Mark(0).empty());
    CHECK(main.TaskList().Mark(2).empty());
    CHECK(StatusText(main) == after);
}

TEST_CASE("run status: at start-up the last run's record, ended, cut short or without an end; a click opens it") {
    MainFixture f;
    const std::string appData = MakeTempFolder();
    f.system->LocalAppData = appData;
    CreateDirectoryW(dt::Widen(appData + "\\Dusktender").c_str(), nullptr);
    const std::string file = appData + "\\Dusktender\\LastRun.log";
    const std::string run =
        "2026/12/12 23:00:05 実行\r\n2026/12/12 23:00:05 スクリーンセーバーの起動抑止オプション:False\r\n"
        "2026/12/12 23:00:05 A実行:True\r\n2026/12/12 23:00:05 キャンセル:False\r\n2026/12/12 23:00:05 A実行\r\n"
        "2026/12/12 23:30:00 結果:A:正常終了(30分0秒)\r\n"
        "2026/12/12 23:30:00 B実行:True\r\n2026/12/12 23:30:00 キャンセル:False\r\n2026/12/12 23:30:00 B実行\r\n"
        "2026/12/13 01:00:00 結果:B:時間制限で終了(60分0秒)\r\n";
    const std::string closing =
        "2026/12/13 01:00:00 スクリーンセーバーの起動抑止オプション:False\r\n"
        "2026/12/13 01:00:00 終了タスク実行:False\r\n2026/12/13 01:00:00 キャンセル:False\r\n";
    const std::pair<std::string, std::string> cases[] = {
        {run + closing + "2026/12/13 01:34:00 全タスク完了\r\n",
         "前回の実行 12/12 23:00〜01:34 | 2 件中 1 件正常終了、1 件時間制限で終了"},
        {run + "2026/12/13 01:10:00 実行が中断されました(Windowsの終了)\r\n",
         "前回の実行 12/12 23:00〜01:10、実行が中断されました(Windowsの終了) | 2 件中 1 件正常終了、1 件時間制限で終了"},
        {run, "前回の実行 12/12 23:00〜: 最後まで記録されていません"},
        {"2026/12/12 23:00:00 Dusktender起動\r\n", ""},  // no run in it: nothing to say
    };
    for (const auto& [record, line] : cases) {
        CAPTURE(line);
        WriteFileBytes(file, dt::ToAnsi(record));
        frmMain& main = f.Load();
        CHECK(StatusText(main) == line);
        f.main.reset();
    }
    frmMain& main = f.Load();
    SendMessageW(main.Handle(), WM_COMMAND, MAKEWPARAM(frmMain::IdLblStatus, STN_CLICKED),
                 reinterpret_cast<LPARAM>(main.Control(frmMain::IdLblStatus)));
    CHECK(f.Count("open as text " + file) == 1);
}

TEST_CASE("run status: the closing message adds the tasks that did not end normally, and only then") {
    struct Case {
        const char* what;
        bool failing;
        const char* message;
    };
    const Case cases[] = {
        {"all normal", false, "全てのタスクが完了しました。"},
        {"one failed", true,
         "全てのタスクが完了しました。\r\n1 件のタスクが正常に終了しませんでした。\r\n\r\n"
         "結果:A:終了(0分0秒)\r\n結果:B:エラー終了(終了コード2)(0分0秒)"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        MainFixture f;
        f.Add("A", true, 0, true);
        FakeTask& b = f.Add("B", true, 1, true);
        f.store->Write("Dusktender", "Settings", "FinishAction", "4");
        f.Load();
        if (c.failing) b.Outcome = {dt::TaskOutcome::ErrorExit, 2};
        f.Click(frmMain::IdCmdRun);
        CHECK(f.system->Messages == std::vector<std::string>{c.message});
    }
}

TEST_CASE("run status: a long name is cut, the elapsed time stays whole beside it at 96, 144 and 192 DPI; キャンセル says the run waits") {
    const std::string name = "とても長い名前のプラグインタスクで一行には収まらないもの";
    for (int dpi : {96, 144, 192}) {
        CAPTURE(dpi);
        auto display = std::make_shared<FixedDisplay>(dpi);
        auto seam = dt::DisplayMetricsSeam.Override(display);
        MainFixture f;
        FakeTask& a = f.Add(name.c_str(), true, 0, true);
        f.Add("B", true, 1, true);
        f.store->Write("Dusktender", "Settings", "RunShutdown", "False");
        frmMain& main = f.Load();
        const HWND left = main.Control(frmMain::IdLblStatus), right = main.Control(frmMain::IdLblStatusRight);
        std::string leftText, rightText, afterCancel, rightAfterCancel;
        RECT leftPlace{}, rightPlace{};
        int leftNeeds = 0, rightNeeds = 0;
        a.OnRun = [&] {
            leftText = dt::GetWindowTextUtf8(left);
            rightText = dt::GetWindowTextUtf8(right);
            leftPlace = PlaceIn(left);
            rightPlace = PlaceIn(right);
            leftNeeds = TextWidth(left, leftText);
            rightNeeds = TextWidth(right, rightText);
            f.Click(frmMain::IdCmdCancel);
            afterCancel = dt::GetWindowTextUtf8(left);
            rightAfterCancel = dt::GetWindowTextUtf8(right);
        };
        f.Click(frmMain::IdCmdRun);
        CHECK(rightText == "経過 0分00秒");
        CHECK(leftText.rfind("実行中 1/2: とても長い", 0) == 0);  // the number whole, the name cut
        CHECK(EndsWith(leftText, "…"));
        CHECK(leftNeeds <= leftPlace.right - leftPlace.left);
        CHECK(rightNeeds <= rightPlace.right - rightPlace.left);
        CHECK(leftPlace.right <= rightPlace.left);  // side by side on one row
        CHECK(leftPlace.top == rightPlace.top);
        RECT client{};
        GetClientRect(main.Handle(), &client);
        CHECK(rightPlace.right <= client.right);
        CHECK(afterCancel == "キャンセルしました。実行中のタスクの終了を待っています");
        CHECK(rightAfterCancel.empty());
    }
}

namespace {

// A row drawn as the list draws it, into a bitmap of the row's size: how
// many pixels have the selection's colour, and how dark the darkest pixel of
// its right three quarters (the text, past the mark and the box) is.
struct RowPixels {
    int Highlight = 0;
    int Darkest = 255;
};
RowPixels DrawRow(const dt::CheckListBox& list, int row, UINT state) {
    RECT client{};
    GetClientRect(list.Handle(), &client);
    const int width = client.right;
    const int height = static_cast<int>(SendMessageW(list.Handle(), LB_GETITEMHEIGHT, 0, 0));
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const dt::WindowDC screen(nullptr);
    dt::UniqueGdiObject bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    REQUIRE(bitmap);
    HDC dc = CreateCompatibleDC(screen.get());
    RowPixels seen;
    {
        const dt::SelectedObject selectedBitmap(dc, bitmap.get());
        const dt::SelectedObject font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list.Handle(), WM_GETFONT, 0, 0)));
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_LISTBOX;
        draw.CtlID = static_cast<UINT>(GetDlgCtrlID(list.Handle()));
        draw.itemID = static_cast<UINT>(row);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state;
        draw.hwndItem = list.Handle();
        draw.hDC = dc;
        draw.rcItem = {0, 0, width, height};
        list.OnDrawItem(draw);
        GdiFlush();
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        const DWORD highlightPixel = (GetRValue(highlight) << 16) | (GetGValue(highlight) << 8) | GetBValue(highlight);
        const auto* pixels = static_cast<const DWORD*>(bits);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const DWORD p = pixels[y * width + x] & 0xFFFFFF;
                if (p == highlightPixel) ++seen.Highlight;
                if (x >= width / 4)
                    seen.Darkest = std::min<int>(seen.Darkest, std::max({p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF}));
            }
    }
    DeleteDC(dc);
    return seen;
}

}  // namespace

TEST_CASE("run status: during a run the list stays disabled, its rows drawn in the text colour without the old selection") {
    MainFixture f;
    FakeTask& a = f.Add("読めるタスク名", true, 0, true);
    f.store->Write("Dusktender", "Settings", "RunShutdown", "False");
    frmMain& main = f.Load();
    main.TaskList().Select(0);
    bool disabled = false;
    RowPixels during;
    a.OnRun = [&] {
        disabled = !IsWindowEnabled(main.TaskList().Handle());
        during = DrawRow(main.TaskList(), 0, ODS_SELECTED | ODS_FOCUS);
    };
    f.Click(frmMain::IdCmdRun);
    CHECK(disabled);
    CHECK(during.Highlight == 0);
    CHECK(during.Darkest < 0x40);  // text, not grey (grey text is 0x6D and lighter)
    // Editable again, the selected row shows its selection.
    CHECK(DrawRow(main.TaskList(), 0, ODS_SELECTED | ODS_FOCUS).Highlight > 0);
}
