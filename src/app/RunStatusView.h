#pragma once
// What the main window shows of a run besides its caption: the status line
// under the task list (the running task and how long it has run, then the
// run's summary; at start-up the last run's), a mark on each row as its
// task ends, and the run's progress on the taskbar button.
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

    void Attach(HWND window, HWND statusLine, CheckListBox& list);
    // At start-up: the last run as its record tells it (LastRunReportLine).
    void ShowLastRun(const std::optional<std::string>& line);
    // From the run, with the run's clock (TickCount) now.
    void Show(const RunProgress& progress, uint32_t now);
    void OnTimer(uint32_t now);
    // The list is being edited: the rows' marks go.
    void ClearMarks();
    const RunProgress& Progress() const { return progress_; }

private:
    void Begin();
    void MarkRows(size_t from);
    void ShowTaskbar() const;
    void SetText(const std::string& text);

    HWND window_ = nullptr;
    HWND status_ = nullptr;
    CheckListBox* list_ = nullptr;
    RunProgress progress_;
    LocalTime runStart_{};
};

}  // namespace dt
