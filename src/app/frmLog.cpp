#include "app/frmLog.h"

#include "platform/AnsiFile.h"
#include "platform/ControlTable.h"
#include "platform/ProgramFolder.h"
#include "platform/TextConv.h"
#include "platform/Twips.h"
#include "platform/cCommonDlg.h"
#include "app/AppSettings.h"

namespace dt {

namespace {

LocalTime Now() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

HMENU BuildMenu() {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, frmLog::IdMnuSaveLog, Widen("ログ保存(&S)...").c_str());
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), Widen("ファイル(&F)").c_str());
    return bar;
}

// The list fills the client area (FitList); its place here is only a start.
const ControlSpec kControls[] = {
    {frmLog::IdLstLog, L"LISTBOX", "", WS_VSCROLL | LBS_NOINTEGRALHEIGHT | WS_BORDER, 0, {0, 0, 150, 150}},
};

}  // namespace

frmLog::frmLog() = default;

frmLog::~frmLog() {
    logSinkOverride_.reset();
    Destroy();
}

bool frmLog::Load() {
    if (!CreateTopLevel(L"DusktenderLog", "ログ", WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX, 0,
                        TwipsToPixelsX(8085), TwipsToPixelsY(5595), nullptr, BuildMenu(), nullptr))
        return false;
    if (!CreateControls(Handle(), kControls)) return false;
    lstLog_ = GetDlgItem(Handle(), IdLstLog);
    // "ＭＳ ゴシック", 9 points, Japanese character set.
    LOGFONTW lf{};
    {
        const WindowDC dc(Handle());
        lf.lfHeight = -MulDiv(9, dc ? GetDeviceCaps(dc.get(), LOGPIXELSY) : 96, 72);
    }
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpynW(lf.lfFaceName, Widen("ＭＳ ゴシック").c_str(), LF_FACESIZE);
    font_.reset(CreateFontIndirectW(&lf));
    if (font_) SendMessageW(lstLog_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    FitList();
    logSinkOverride_.emplace(LogSinkSeam, Borrowed<LogSink>(*this));
    return true;
}

void frmLog::Show() {
    if (!Handle()) return;
    ShowWindow(Handle(), IsIconic(Handle()) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(Handle());
}

void frmLog::AddLog(const std::string& text) {
    const std::string line = FormatLogLine(text, Now());
    const bool dropped = book_.Add(line);
    if (lstLog_) {
        if (dropped) SendMessageW(lstLog_, LB_DELETESTRING, 0, 0);
        SendMessageW(lstLog_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(line).c_str()));
        // Posted: the view follows the newest line when messages are next handled.
        PostMessageW(lstLog_, LB_SETTOPINDEX, book_.Lines().size() - 1, 0);
    }
    if (!logFile_.empty()) WriteAnsiTextFile(logFile_, line + "\r\n", true);  // failure ignored
}

void frmLog::ClearLog() {
    book_.Clear();
    if (lstLog_) SendMessageW(lstLog_, LB_RESETCONTENT, 0, 0);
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
    SaveTo(dialog.FileName);  // errors are not reported
}

void frmLog::FitList() {
    RECT client{};
    GetClientRect(Handle(), &client);
    MoveWindow(lstLog_, 0, 0, client.right, client.bottom, TRUE);
}

LRESULT frmLog::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE:
        if (lstLog_) FitList();
        return 0;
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
