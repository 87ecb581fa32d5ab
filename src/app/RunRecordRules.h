#pragma once
// What the run's record (LastRun.log) tells at the next start: whether the
// last run was recorded to its end, and how it went. The lines are read as
// the run's events (RunEvents), so a task's name never ends a run. No
// Windows calls.
#include <optional>
#include <string>

#include "app/RunReport.h"

namespace dt {

// The record's text (stamped lines, CR LF or LF), as the file holds it.
// When its last run has no end (no completion, no finish action, no
// interruption), the line the next start logs:
// "前回の実行(<start time>)は最後まで記録されていません。最後の記録:<last line>".
std::optional<std::string> UnfinishedRunLine(const std::string& recordText);
// The record's last run: its start, its end, its result lines; none
// without a run.
std::optional<RunReport> LastRunReport(const std::string& recordText);

}  // namespace dt
