#include "app/frmLog.h"

#include <vector>

#include "app/RunRecord.h"
#include "platform/AnsiFile.h"
#include "platform/Clipboard.h"
#include "platform/ControlTable.h"
#include "platform/Fonts.h"
#include "platform/ProgramFolder.h"
#include "platform/ReaderText.h"
#include "platform/SystemErrorText.h"
#include "platform/TextConv.h"
#include "platform/Twips.h"
#include "platform/WindowIcons.h"
#include "platform/cCommonDlg.h"
#include "core/AppSettings.h"
#include "core/LocalClock.h"
#include "core/SaveFailureText.h"
#include "core/SystemActions.h"

namespace dt {

namespace {

// The list fills the client area (FitList); its place here is only a start.
// It holds no text of its own: each row draws its line of the log book, so a
// new line at the limit costs no more than the first (no row is moved).
// Lines are selected as in any list (Shift, Ctrl) and copied with Ctrl+C.
const ControlSpec kControls[] = {
    {frmLog::IdLstLog, L"LISTBOX", "",
     WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_NODATA |
         LBS_EXTENDEDSEL,
     0, {0, 0, 150, 150}},
};

}  // namespace

frmLog::frmLog() = default;

frmLog::~frmLog() {
    logSinkOverride_.reset();
    Destroy();
}

bool frmLog::Load() {
    logSinkOverride_.emplace(LogSinkSeam, Borrowed<LogSink>(*this));
    return true;
}

bool frmLog::CreateWindowNow() {
    if (Handle()) return true;
    if (!CreateTopLevel(L"DusktenderLog", "ログ", WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX, 0,
                        TwipsToPixelsX(8085), TwipsToPixelsY(5595), owner_,
                        LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_LOG_MENU)), nullptr))
        return false;
    // Resizable: the layout gives the DPI, the user the size.
    if (!layout_.Create(Handle(), kControls, 0, 0)) return false;
    lstLog_ = GetDlgItem(Handle(), IdLstLog);
    // The rows hold no strings: a reader is told each row's line.
    ReaderText reader;
    reader.Name = [this](long child) -> std::optional<std::wstring> {
        if (child < 1) return std::nullopt;
        return Widen(RowText(static_cast<int>(child - 1)));
    };
    reader.Rows = [this] { return static_cast<long>(SendMessageW(lstLog_, LB_GETCOUNT, 0, 0)); };
    DescribeForReaders(lstLog_, std::move(reader));
    SetWindowIcons(Handle(), IDI_DUSKTENDER, layout_.Dpi());
    ApplyListFont();
    if (!book_.Lines().empty()) {
        SendMessageW(lstLog_, LB_SETCOUNT, book_.Lines().size(), 0);
        SendMessageW(lstLog_, LB_SETTOPINDEX, book_.Lines().size() - 1, 0);
    }
    return true;
}

void frmLog::Show(HWND owner) {
    if (owner && owner != owner_) {
        owner_ = owner;
        if (Handle()) SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    }
    if (!CreateWindowNow()) return;
    ShowWindow(Handle(), IsIconic(Handle()) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(Handle());
}

void frmLog::AddLog(const std::string& text) {
    const std::string line = FormatLogLine(text, LocalNow());
    ShowLine(line);
    if (!logFile_.empty()) AppendToLogFile(line);
}

void frmLog::ShowLine(const std::string& line) {
    AppendToRunRecord(line);  // on the disk before anything else can go wrong
    const bool dropped = book_.Add(line);
    if (lstLog_) {
        WidenFor(line);
        if (dropped)
            InvalidateRect(lstLog_, nullptr, FALSE);  // every row now shows the line after its old one
        else
            SendMessageW(lstLog_, LB_SETCOUNT, book_.Lines().size(), 0);
        // Posted: the view follows the newest line when messages are next handled.
        PostMessageW(lstLog_, LB_SETTOPINDEX, book_.Lines().size() - 1, 0);
    }
}

// No box and no line per failed append: a night's run would drown in them.
void frmLog::AppendToLogFile(const std::string& line) {
    if (!WriteAnsiTextFile(logFile_, line + "\r\n", true)) {
        const uint32_t error = GetLastError();
        // Into the list only: the file has just refused a line.
        if (!logFileFailing_) ShowLine(FormatLogLine(LogFileFailedLine(logFile_, error), LocalNow()));
        logFileFailing_ = true;
        return;
    }
    if (!logFileFailing_) return;
    logFileFailing_ = false;
    // Into the file too, where it marks the gap; should that append fail,
    // the failure is said again as above.
    const std::string resumed = FormatLogLine(LogFileResumedLine(logFile_), LocalNow());
    ShowLine(resumed);
    AppendToLogFile(resumed);
}

void frmLog::ClearLog() {
    book_.Clear();
    if (lstLog_) SendMessageW(lstLog_, LB_RESETCONTENT, 0, 0);
}

int frmLog::RowCount() const { return lstLog_ ? static_cast<int>(SendMessageW(lstLog_, LB_GETCOUNT, 0, 0)) : 0; }

std::string frmLog::RowText(int row) const {
    const auto& lines = book_.Lines();
    return row >= 0 && static_cast<size_t>(row) < lines.size() ? lines[static_cast<size_t>(row)] : std::string();
}

int frmLog::RowHeight() const {
    const WindowDC dc(lstLog_);
    const SelectedObject font(dc.get(), font_.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    return metrics.tmHeight > 0 ? metrics.tmHeight : 16;
}

void frmLog::DrawRow(const DRAWITEMSTRUCT& draw) const {
    if (draw.itemID == static_cast<UINT>(-1)) return;
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    FillRect(draw.hDC, &draw.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const SelectedObject font(draw.hDC, font_.get());
    SetBkMode(draw.hDC, TRANSPARENT);
    SetTextColor(draw.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const std::wstring text = Widen(RowText(static_cast<int>(draw.itemID)));
    RECT place = draw.rcItem;
    place.left += 2;
    DrawTextW(draw.hDC, text.c_str(), static_cast<int>(text.size()), &place, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
    if (draw.itemState & ODS_FOCUS) DrawFocusRect(draw.hDC, &draw.rcItem);
}

bool frmLog::SaveTo(const std::string& path) const {
    return WriteAnsiTextFile(path, JoinLogLines(book_.Lines()), false);
}

void frmLog::OnSaveLog() {
    cCommonDlg dialog;
    dialog.Form = Handle();
    dialog.DialogTitle = "ファイルの保存";
    dialog.InitDir = ProgramFolder();
    dialog.Filter("ログファイル(*.log)|*.log");
    dialog.FilterIndex = 0;
    dialog.flags = 6;
    dialog.CancelError = true;
    dialog.DefaultExt = "";
    dialog.ShowSave();
    if (dialog.CancelButton || dialog.FileName.empty()) return;
    // A success stays silent.
    if (SaveTo(dialog.FileName)) return;
    const uint32_t error = GetLastError();
    System().ShowMessage(Handle(), LogSaveFailedMessage(dialog.FileName, SystemErrorText(error)), AppTitle,
                         MB_ICONEXCLAMATION);
}

void frmLog::ApplyListFont() {
    font_ = MakeFont("ＭＳ ゴシック", 900, false, FontPitch::Fixed, layout_.Dpi());
    if (font_) SendMessageW(lstLog_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    SendMessageW(lstLog_, LB_SETITEMHEIGHT, 0, RowHeight());
    widest_ = 0;
    for (const std::string& line : book_.Lines()) WidenFor(line);
    FitList();
}

int frmLog::LineWidth(const std::string& line) const {
    const WindowDC dc(lstLog_);
    const SelectedObject font(dc.get(), font_.get());
    const std::wstring text = Widen(line);
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    return extent.cx + 4;  // the margin DrawRow leaves
}

void frmLog::WidenFor(const std::string& line) {
    const int width = LineWidth(line);
    if (width <= widest_) return;
    widest_ = width;
    SendMessageW(lstLog_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest_), 0);
}

bool frmLog::CopySelection() const {
    if (!lstLog_) return false;
    const int count = static_cast<int>(SendMessageW(lstLog_, LB_GETSELCOUNT, 0, 0));
    if (count <= 0) return false;
    std::vector<int> rows(static_cast<size_t>(count));
    SendMessageW(lstLog_, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rows.data()));
    std::string text;
    for (const int row : rows) text += RowText(row) + "\r\n";
    return PutTextOnClipboard(Handle(), text);
}

bool frmLog::PreTranslateMessage(MSG& msg) {
    if (msg.message == WM_KEYDOWN && msg.hwnd == lstLog_ && msg.wParam == 'C' && (GetKeyState(VK_CONTROL) & 0x8000)) {
        CopySelection();
        return true;
    }
    return WindowBase::PreTranslateMessage(msg);
}

void frmLog::FitList() {
    RECT client{};
    GetClientRect(Handle(), &client);
    MoveWindow(lstLog_, 0, 0, client.right, client.bottom, TRUE);
}

LRESULT frmLog::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_MEASUREITEM:
        if (wParam == IdLstLog) {
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;  // set from the font once it is made
            return TRUE;
        }
        break;
    case WM_DRAWITEM:
        if (wParam == IdLstLog) {
            DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_SIZE:
        if (lstLog_) FitList();
        return 0;
    case WmDpiChanged:
        layout_.OnDpiChanged(wParam, lParam);
        ApplyListFont();
        return 0;
    case WM_SETFOCUS:
        // The keys (arrows, PgUp/PgDn, Ctrl+C) go to the lines.
        if (lstLog_) SetFocus(lstLog_);
        return 0;
    case WM_DESTROY:
        lstLog_ = nullptr;  // gone with the window (also when its owner goes first)
        break;
    case WM_CLOSE:
        // The user's close only hides the window; the lines stay.
        ShowWindow(Handle(), SW_HIDE);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IdMnuSaveLog) OnSaveLog();
        return 0;
    }
    return Default(msg, wParam, lParam);
}

}  // namespace dt
