#pragma once
// What the run's record (LastRun.log) says beyond the log's own lines: why
// a run was cut short, and, read at the next start, whether the last run
// was recorded to its end. No Windows calls.
#include <optional>
#include <string>

#include "app/RunReport.h"

namespace dt {

enum class Interruption { WindowClosed, LogOff, Shutdown };

// "実行が中断されました(<reason>)": written first when the run is cut short.
std::string InterruptedLine(Interruption why);

// The record's text (stamped lines, CR LF or LF), as the file holds it.
// When its last run has no end (no completion, no finish action, no
// interruption line), the line the next start logs:
// "前回の実行(<start time>)は最後まで記録されていません。最後の記録:<last line>".
std::optional<std::string> UnfinishedRunLine(const std::string& recordText);
// The record's last run: its start, its end, its result lines; none
// without a run.
std::optional<RunReport> LastRunReport(const std::string& recordText);

}  // namespace dt
