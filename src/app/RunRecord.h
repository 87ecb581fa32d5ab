#pragma once
// The run's record on disk as it goes: a file begun when a run starts (the
// log so far, replacing the file before) and kept open, every line after it
// appended and flushed at once, so that a crash, a kill or a power cut
// keeps the record up to that moment. It stays open until the next run
// begins one, or the program ends; another start may append to it meanwhile.
#include <deque>
#include <string>

namespace dt {

// Replaces the file with the lines so far (each already stamped) and keeps
// it open for AppendToRunRecord. False when it cannot be written; nothing is
// appended then.
bool BeginRunRecord(const std::string& path, const std::deque<std::string>& linesSoFar);
// Appends one line as the log shows it (stamped, or empty), CR LF after it,
// in the ANSI code page, flushed to the disk. Nothing when no record is open.
void AppendToRunRecord(const std::string& line);
// Stamps the text with the local time and appends it; for a writer that
// cannot go through the log window (a crash).
void RecordRunLine(const std::string& text);
bool RunRecordOpen();
// Appends one line as the log shows it (stamped) to the record file at path
// from outside the run (a second start that could not hand its night over,
// a fault before any run), beside a run that may be writing it. False when
// the file cannot be written.
bool AppendToRecordFile(const std::string& path, const std::string& stampedLine);
// Closes the record (the tests' reset).
void ResetRunRecord();

}  // namespace dt
