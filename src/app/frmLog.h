#pragma once
// The log window: every logged line, time-stamped, in a list; hidden instead
// of closed; saved to a file on request. Also writes each line to the file
// named by the LogFile setting, when there is one.
#include <optional>
#include <string>

#include "platform/FormLayout.h"
#include "platform/WindowBase.h"
#include "platform/WinHandles.h"
#include "core/AppLog.h"
#include "core/LogRules.h"
#include "res/resource.h"

namespace dt {

class frmLog : public WindowBase, public LogSink {
public:
    const char* HelpPage() const override { return "log.htm"; }
    enum : int { IdLstLog = 100, IdMnuSaveLog = IDM_SAVE_LOG };

    frmLog();
    ~frmLog() override;

    // Takes every logged line from now on. The window itself is made at the
    // first Show (or CreateWindowNow): the program starts sooner without it.
    bool Load();
    bool CreateWindowNow();  // hidden, showing every line so far; true when it exists
    // Shows the window, owned by owner (the main window: one taskbar button
    // for the program, the log above it).
    void Show(HWND owner = nullptr);
    // The selected lines, each followed by CR LF, onto the clipboard (Ctrl+C in the list).
    bool CopySelection() const;
    bool PreTranslateMessage(MSG& msg) override;
    void AddLog(const std::string& text) override;
    void ClearLog();
    // Writes every line, each followed by CR LF, in the ANSI code page.
    // False when it failed; GetLastError then tells why.
    bool SaveTo(const std::string& path) const;
    // The file every new line is appended to; empty for none. A failed
    // append is said once in the list (not in the file), and so is the
    // first append that works again.
    void SetLogFile(const std::string& path) {
        logFile_ = path;
        logFileFailing_ = false;
    }
    const std::string& LogFile() const { return logFile_; }

    const LogBook& Lines() const { return book_; }
    HWND ListBox() const { return lstLog_; }
    const FormLayout& Layout() const { return layout_; }
    // The rows of the list and the line each one shows.
    int RowCount() const;
    std::string RowText(int row) const;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowLine(const std::string& line);
    void AppendToLogFile(const std::string& line);
    void OnSaveLog();
    void FitList();
    int RowHeight() const;
    int LineWidth(const std::string& line) const;
    // The list scrolls sideways as far as the longest line.
    void WidenFor(const std::string& line);
    // The list's font (ＭＳ ゴシック 9 points) at the window's DPI, and its rows.
    void ApplyListFont();
    void DrawRow(const DRAWITEMSTRUCT& draw) const;

    LogBook book_;
    FormLayout layout_;
    HWND lstLog_ = nullptr;
    UniqueGdiObject font_;
    std::string logFile_;
    bool logFileFailing_ = false;  // the last append failed
    HWND owner_ = nullptr;
    int widest_ = 0;  // pixels of the longest line shown
    // Every line goes here while the window is loaded.
    std::optional<Seam<LogSink>::ScopedOverride> logSinkOverride_;
};

}  // namespace dt
