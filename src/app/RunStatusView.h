#pragma once
// What the main window shows of a run besides its caption: the status line
// under the task list (the running task and how long it has run, then the
// run's summary; at start-up the last run's), a mark on each row as its
// task ends and on the row running now, and the run's progress on the
// taskbar button.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/RunSequence.h"
#include "core/LogRules.h"
#include "platform/CheckListBox.h"

namespace dt {

class RunStatusView {
public:
    // The window's timer that moves the running task's time on, once a second.
    static constexpr UINT_PTR Timer = 2;

    // The status line is two statics: statusLine (laid out over the whole
    // line, two rows high) and statusRight, which the view places beside or
    // under the left part so that its text is always whole.
    void Attach(HWND window, HWND statusLine, HWND statusRight, CheckListBox& list);
    // At start-up: the last run as its record tells it (LastRunReportLine).
    void ShowLastRun(const std::optional<StatusLine>& line);
    // From the run, with the run's clock (TickCount) now.
    void Show(const RunProgress& progress, uint32_t now);
    void OnTimer(uint32_t now);
    // A line of the night's own before its tasks start.
    void ShowLine(const StatusLine& line) { SetLine(line); }
    // キャンセル was pressed: the line says the run waits for its task.
    void ShowCancelled();
    // As the run starts: why its record cannot be written (kept on the
    // line at the run's end), or nothing.
    void NoteRecordProblem(std::optional<std::string> line) { recordProblem_ = std::move(line); }
    // A word for the user, until EndNotice puts back the line it covered.
    void ShowNotice(const std::string& text);
    void EndNotice();
    // The window was laid out anew (another DPI): the line is fitted again.
    void Relayout();
    // The list is being edited: the rows' marks go.
    void ClearMarks();
    const RunProgress& Progress() const { return progress_; }
    // The line as last fitted.
    const StatusLine& Line() const { return line_; }
    const StatusFit& Fit() const { return fit_; }

private:
    void Begin();
    void MarkRows(size_t from);
    void MarkRunning();
    void ShowTaskbar() const;
    void SetLine(const StatusLine& line);
    void Place();

    HWND window_ = nullptr;
    HWND status_ = nullptr;
    HWND right_ = nullptr;
    RECT area_{};  // the whole line, as laid out
    CheckListBox* list_ = nullptr;
    RunProgress progress_;
    LocalTime runStart_{};
    bool cancelled_ = false;
    std::optional<std::string> recordProblem_;
    std::optional<StatusLine> covered_;  // under a notice
    int runningRow_ = -1;
    StatusLine line_;
    StatusFit fit_;
};

}  // namespace dt
