/*
 * Places the morning record under the local application data folder and routes lines into it.
 * BeginLastRunLog opens the run's record with the log's lines so far. The two appending functions
 * write straight to the file only while no run record is open, since an open record already gets
 * the log's lines. With no such folder every path is empty and each writer returns at once.
 */
#include "app/LastRunLog.h"

#include <windows.h>

#include "app/RunRecord.h"
#include "app/RunRecordRules.h"
#include "core/LocalClock.h"
#include "core/LogRules.h"
#include "app/frmLog.h"
#include "core/AppLog.h"
#include "core/AppSettings.h"
#include "core/SystemActions.h"
#include "platform/SharedFile.h"
#include "platform/SystemErrorText.h"
#include "platform/TextConv.h"
#include "platform/TextRules.h"
#include "tasks/basFileExist.h"

namespace dt {

namespace {

std::string LastRunLogFolder() {
    const std::string base = System().LocalAppDataFolder();
    return base.empty() ? std::string() : JoinPath(base, AppTitle);
}

// The record's folder, made if missing (a second start or the guard may write first).
void CreateLastRunLogFolder() {
    const std::string folder = LastRunLogFolder();
    if (!folder.empty()) CreateDirectoryW(Widen(folder).c_str(), nullptr);  // already there is no error
}

}  // namespace

std::string LastRunLogPath() {
    const std::string folder = LastRunLogFolder();
    return folder.empty() ? std::string() : JoinPath(folder, "LastRun.log");
}


std::string RecordUnwritableLine(const std::string& path, const std::string& reason) {
    return "前回の実行の記録を書けません:" + path + "(" + reason + ")";
}

std::optional<std::string> BeginLastRunLog(const frmLog& log) {
    const std::string path = LastRunLogPath();
    if (path.empty()) return std::nullopt;
    CreateLastRunLogFolder();
    // A successful start reports nothing; GetLastError is read next, before AddLog runs.
    if (BeginRunRecord(path, log.Lines().Lines())) return std::nullopt;
    const std::string line = RecordUnwritableLine(path, SystemErrorText(GetLastError()));
    AddLog(line);
    // Held by another program: an older night left there would pass for this one.
    DeleteFileW(Widen(path).c_str());
    return line;
}

void AddToLastRunLog(const std::string& text) {
    const std::string path = LastRunLogPath();
    if (RunRecordOpen() || path.empty()) return;
    CreateLastRunLogFolder();
    AppendToRecordFile(path, FormatLogLine(text, LocalNow()));
}

void KeepCrashLineInLastRunLog(const frmLog& log) {
    if (RunRecordOpen()) return;
    const std::deque<std::string>& lines = log.Lines().Lines();
    const std::string path = LastRunLogPath();
    // An empty log has no fault line to keep.
    if (lines.empty() || path.empty()) return;
    CreateLastRunLogFolder();
    // The line is appended as the log holds it, with no new time stamp, unlike AddToLastRunLog.
    AppendToRecordFile(path, lines.back());
}

std::string ReadLastRunRecord() {
    const std::string path = LastRunLogPath();
    // A missing or unreadable file reads as empty text.
    return path.empty() ? std::string() : FromAnsi(ReadWholeFile(path).value_or(std::string()));
}

void ReportUnfinishedLastRun(const std::string& record) {
    if (const auto line = UnfinishedRunLine(record)) AddLog(*line);
}

std::optional<StatusLine> LastRunReportLine(const std::string& record) {
    const auto report = LastRunReport(record);
    if (!report) return std::nullopt;
    return RunReportLine(*report);
}

bool CanOpenLastRunLog() {
    const std::string path = LastRunLogPath();
    // All three must hold; an empty path fails before the file is looked for.
    return !path.empty() && FileExist(path) && System().HasTextFileProgram();
}

}  // namespace dt
