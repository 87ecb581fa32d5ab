#pragma once
// /SUMMARY <folder>: the records the computers of an office left in one
// shared folder (<computer>.log, each its LastRun.log), read as the morning's
// status line reads them (RunRecordRules), and the list of the computers
// that should have run (computers.txt), as one table: summary.csv. No
// Windows calls.
#include <optional>
#include <string>
#include <vector>

#include "core/LogRules.h"

namespace dt {

// The folder of "/SUMMARY <folder>" (blanks around it and quotes taken off;
// empty when none is given); none when the command line is not /SUMMARY.
std::optional<std::string> ParseSummaryOption(const std::string& args);

// The computer whose record a file of the folder is ("PC01.log" → "PC01");
// none for any other file (summary.csv, a record still being written).
std::optional<std::string> ComputerOfRecordFile(const std::string& fileName);
// The record's file name in the folder: "<computer>.log".
std::string RecordFileName(const std::string& computer);

// computers.txt: one computer a line; blank lines and lines beginning with
// ';' or '#' are skipped.
std::vector<std::string> ComputerListNames(const std::string& text);

struct ComputerRecord {
    std::string Computer;
    std::string Text;  // the record as UTF-8
};

struct SummaryRow {
    std::string Computer, Start, End, Tally, Worst, NotNormal;
    bool AllNormal = false;  // a run of this day, recorded to its end, every task ended normally
};

// One row per computer with a record and per listed computer without one,
// sorted by name (case does not count): a record older than a day (its
// run's start before now less 24 hours), or none, is "未実行"; a record
// that holds no run "記録を読めません".
std::vector<SummaryRow> SummaryRows(const std::vector<ComputerRecord>& records,
                                    const std::vector<std::string>& listed, const LocalTime& now);

// The table as summary.csv: UTF-8 with its mark (Excel then opens it in
// Japanese), a header row, CR LF, fields quoted where they must be.
std::string SummaryCsv(const std::vector<SummaryRow>& rows);

// /SUMMARY's exit code: 0 the summary is written and every computer ran
// with every task ending normally, 1 it is written and some did not, 3 it
// could not be written (no folder, one that cannot be read, a file that
// cannot be written).
enum SummaryExitCode : int { SummaryAllNormal = 0, SummarySomeNot = 1, SummaryNotWritten = 3 };
int SummaryExitCodeOf(const std::vector<SummaryRow>& rows);

}  // namespace dt
