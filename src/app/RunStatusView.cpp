#include "app/RunStatusView.h"

#include "core/LocalClock.h"
#include "core/SystemActions.h"
#include "platform/WindowBase.h"

namespace dt {

void RunStatusView::Attach(HWND window, HWND statusLine, CheckListBox& list) {
    window_ = window;
    status_ = statusLine;
    list_ = &list;
}

void RunStatusView::ShowLastRun(const std::optional<std::string>& line) {
    if (line) SetText(*line);
}

void RunStatusView::Show(const RunProgress& progress, uint32_t now) {
    const bool starting = progress.Results.empty() && progress.Number == 0 && !progress.Over;
    const size_t marked = starting ? 0 : progress_.Results.size();
    progress_ = progress;
    if (starting) Begin();
    if (progress_.Results.size() > marked) {
        MarkRows(marked);
        ShowTaskbar();
    }
    if (progress_.Over) {
        KillTimer(window_, Timer);
        System().ShowTaskbarProgress(window_, TaskbarState::None, 0, 0);
        RunReport report{runStart_, LocalNow(), {}, {}};
        for (const TaskResult& result : progress_.Results) report.Results.push_back(result.Kind);
        SetText(RunReportText(report));
    } else {
        OnTimer(now);
    }
}

void RunStatusView::Begin() {
    runStart_ = LocalNow();
    ClearMarks();
    SetTimer(window_, Timer, 1000, nullptr);
    ShowTaskbar();
}

void RunStatusView::OnTimer(uint32_t now) {
    if (progress_.Over || progress_.Number == 0) return;
    const uint32_t seconds = (now - progress_.TaskStart) / 1000;  // right across the clock's wrap
    SetText(RunningStatusText(progress_.Number, progress_.Total, progress_.Name, seconds));
}

// A row of several tasks keeps the heaviest of their results.
void RunStatusView::MarkRows(size_t from) {
    for (size_t i = from; i < progress_.Results.size(); ++i) {
        const int row = progress_.Results[i].Row;
        ResultKind kind = progress_.Results[i].Kind;
        for (const TaskResult& other : progress_.Results)
            if (other.Row == row) kind = HeavierResult(kind, other.Kind);
        list_->SetMark(row, ResultMark(kind));
    }
}

void RunStatusView::ShowTaskbar() const {
    bool failed = false;
    for (const TaskResult& result : progress_.Results) failed = failed || Failed(result.Kind);
    System().ShowTaskbarProgress(window_, failed ? TaskbarState::Error : TaskbarState::Normal,
                                 static_cast<uint32_t>(progress_.Results.size()),
                                 static_cast<uint32_t>(progress_.Total));
}

void RunStatusView::ClearMarks() {
    if (list_) list_->ClearMarks();
}

void RunStatusView::SetText(const std::string& text) {
    // Unchanged text is not set again: a screen reader would read it out anew.
    if (GetWindowTextUtf8(status_) != text) SetWindowTextUtf8(status_, text);
}

}  // namespace dt
