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
// written is not an error: the run goes on all the same.
void BeginLastRunLog(const frmLog& log);
// Makes the file hold every line so far: nothing to do while a run's record
// is open, else the whole log replaces it.
void KeepLastRunLog(const frmLog& log);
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
