/*
 * Shows a run on the main window's status line, its list rows and the taskbar button, from
 * RunProgress snapshots passed to Show and from the one-second timer through OnTimer. Show
 * compares each snapshot with the one it kept, marks only the rows whose results are new, and
 * moves the running mark; at the end it swaps the ticking line for the run's report. Every line
 * change goes through SetLine, which skips equal lines, and then Place, which fits the line into
 * area_ and moves or retitles the two statics only where they differ. Attach sets the handles and
 * the list the other methods use.
 */
#include "app/RunStatusView.h"

#include <tuple>

#include "core/LocalClock.h"
#include "core/SystemActions.h"
#include "platform/TextConv.h"
#include "platform/WindowBase.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

// Maps the screen rectangle into the parent's client coordinates; passed as two POINTs, both
// corners are mapped.
RECT RectInParent(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

// Place fits the line into area_, not into the static's current rectangle, because Place itself
// resizes that static.
void RunStatusView::Attach(HWND window, HWND statusLine, HWND statusRight, CheckListBox& list) {
    window_ = window;
    status_ = statusLine;
    right_ = statusRight;
    list_ = &list;
    area_ = RectInParent(status_);
}

void RunStatusView::Relayout() {
    if (!status_) return;
    area_ = RectInParent(status_);  // the layout has just put it over the whole line
    Place();
}

void RunStatusView::ShowLastRun(const std::optional<StatusLine>& line) {
    if (line) SetLine(*line);
}

void RunStatusView::Show(const RunProgress& progress, uint32_t now) {
    // A snapshot with no results, no running task and not over is the run's first one. Setting
    // marked to 0 there keeps the previous run's results from counting as already drawn; at other
    // times marked lets MarkRows handle only the new results.
    const bool starting = progress.Results.empty() && progress.Number == 0 && !progress.Over;
    const size_t marked = starting ? 0 : progress_.Results.size();
    progress_ = progress;
    if (starting) Begin();
    if (progress_.Results.size() > marked) {
        MarkRows(marked);
        ShowTaskbar();
    }
    MarkRunning();
    if (progress_.Over) {
        KillTimer(window_, Timer);
        System().ShowTaskbarProgress(window_, TaskbarState::None, 0, 0);
        // The report uses this view's own start time and the time now, with no CutShort.
        RunReport report{runStart_, LocalNow(), {}, {}, {}};
        for (const TaskResult& result : progress_.Results) report.Results.push_back(result.Kind);
        StatusLine line = RunReportLine(report);
        // The record problem is added to Tail, so it is the part that may be cut.
        if (recordProblem_) line.Tail += "、" + *recordProblem_;
        SetLine(line);
    } else {
        // Updates the running line at once rather than up to a second later. Once a task has
        // ended, Number is 0 and OnTimer leaves the line as it is.
        OnTimer(now);
    }
}

void RunStatusView::Begin() {
    runStart_ = LocalNow();
    cancelled_ = false;
    covered_.reset();  // the run's own line from now on
    ClearMarks();
    SetTimer(window_, Timer, 1000, nullptr);
    ShowTaskbar();
}

void RunStatusView::OnTimer(uint32_t now) {
    if (progress_.Over || progress_.Number == 0 || cancelled_) return;
    // Whole seconds, truncated: 1999 ms shows as 1 second.
    const uint32_t seconds = (now - progress_.TaskStart) / 1000;  // right across the clock's wrap
    SetLine(RunningStatusLine(progress_.Number, progress_.Total, progress_.Name, seconds));
}

void RunStatusView::ShowNotice(const std::string& text) {
    // Only the first notice saves the line, so notices stacked on each other all return to the
    // line that was there before them.
    if (!covered_) covered_ = line_;
    SetLine({text, "", ""});
}

void RunStatusView::EndNotice() {
    if (!covered_) return;
    SetLine(*covered_);
    covered_.reset();
}

void RunStatusView::ShowCancelled() {
    // Keeps OnTimer from overwriting this line until the next run's Begin.
    cancelled_ = true;
    SetLine({CancelledStatusText, "", ""});
}

// A row of several tasks keeps the heaviest of their results.
void RunStatusView::MarkRows(size_t from) {
    for (size_t i = from; i < progress_.Results.size(); ++i) {
        const int row = progress_.Results[i].Row;
        ResultKind kind = progress_.Results[i].Kind;
        // Each new result rechecks every result of its row. A row whose first task failed and
        // whose second ended normally keeps its ×, which replaces the running mark.
        for (const TaskResult& other : progress_.Results)
            if (other.Row == row) kind = HeavierResult(kind, other.Kind);
        list_->SetMark(row, ResultMark(kind));
    }
}

// The running task's row: its mark and its text in bold, until it ends.
void RunStatusView::MarkRunning() {
    // -1 when nothing runs; SetEmphasis(-1) takes the bold away.
    const int row = progress_.Number != 0 && !progress_.Over ? progress_.Row : -1;
    if (row == runningRow_) return;
    runningRow_ = row;
    list_->SetEmphasis(row);
    if (row >= 0) list_->SetMark(row, RunningMark);
}

void RunStatusView::ShowTaskbar() const {
    bool failed = false;
    // One failure turns the whole bar to the error state. The bar's position is the count of ended
    // tasks out of Total.
    for (const TaskResult& result : progress_.Results) failed = failed || Failed(result.Kind);
    System().ShowTaskbarProgress(window_, failed ? TaskbarState::Error : TaskbarState::Normal,
                                 static_cast<uint32_t>(progress_.Results.size()),
                                 static_cast<uint32_t>(progress_.Total));
}

void RunStatusView::ClearMarks() {
    // Can be called before Attach.
    if (!list_) return;
    list_->ClearMarks();
    list_->SetEmphasis(-1);
    runningRow_ = -1;
}

void RunStatusView::SetLine(const StatusLine& line) {
    if (line == line_) return;
    line_ = line;
    Place();
}

// The right part whole, beside the left or under it; the left cut in its
// tail only. Texts and places unchanged are not set again: a screen reader
// would read the line out anew, and the line ticks each second.
void RunStatusView::Place() {
    if (!status_ || !right_) return;
    const WindowDC dc(status_);
    const SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(status_, WM_GETFONT, 0, 0)));
    const auto measure = [&](const std::string& text) {
        const std::wstring wide = Widen(text);
        SIZE extent{};
        GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &extent);
        return static_cast<int>(extent.cx);
    };
    // The gap between the parts is half a row's height.
    const int width = area_.right - area_.left, rowHeight = (area_.bottom - area_.top) / 2;
    fit_ = FitStatusLine(line_, width, rowHeight / 2, measure);
    // With a Right the left static takes the first row only; without one it spans both rows, so a
    // long Head may wrap.
    const bool oneRow = !line_.Right.empty();
    const RECT left{area_.left, area_.top, area_.left + fit_.LeftWidth, oneRow ? area_.top + rowHeight : area_.bottom};
    const RECT right = fit_.RightBelow
                           ? RECT{area_.left, area_.top + rowHeight, area_.left + fit_.RightWidth, area_.bottom}
                           : RECT{area_.right - fit_.RightWidth, area_.top, area_.right, area_.top + rowHeight};
    for (const auto& [control, r, text] : {std::tuple{status_, left, fit_.Left}, std::tuple{right_, right, line_.Right}}) {
        const RECT now = RectInParent(control);
        if (!EqualRect(&now, &r))
            SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        if (GetWindowTextUtf8(control) != text) SetWindowTextUtf8(control, text);
    }
}

}  // namespace dt
