#pragma once
// The log kept for the morning after: Dusktender\LastRun.log under the
// user's local application data folder, begun when a run starts with every
// line since start-up and written on as the run goes (RunRecord), whatever
// the LogFile setting says.
#include <optional>
#include <string>

#include "app/RunReport.h"

namespace dt {

class frmLog;

// Empty when the system names no local application data folder.
std::string LastRunLogPath();
// Begins the run's record (making its folder). A file that cannot be
// written does not hold the run: it is said in the log (the line returned,
// for the status line too), and the older night's record is taken away so
// that the next morning does not show it as the last.
std::optional<std::string> BeginLastRunLog(const frmLog& log);
// A fault's line (the log's last) kept for the morning: written already
// while a run's record is open, else added to the end of the record, which
// keeps the last night.
void KeepCrashLineInLastRunLog(const frmLog& log);
// A line for the morning outside any run (a night given up): added to the
// end of the record, stamped now; a run's open record has it from the log.
void AddToLastRunLog(const std::string& text);
// "前回の実行の記録を書けません:<path>(<reason>)".
std::string RecordUnwritableLine(const std::string& path, const std::string& reason);
// The file's text, read once at start-up for the two below; empty without one.
std::string ReadLastRunRecord();
// Logs that the record's last run was not recorded to its end, when it
// stops without a completion, finish action or interruption.
void ReportUnfinishedLastRun(const std::string& record);
// The status line's words on the record's last run
// ("前回の実行 12/12 23:00〜01:34", the tally apart); none without a run in it.
std::optional<StatusLine> LastRunReportLine(const std::string& record);
// True when the file is there and the system has a program for text files.
bool CanOpenLastRunLog();

}  // namespace dt
