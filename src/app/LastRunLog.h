#pragma once
// The log kept for the morning after a run that ended the session: every
// line since start-up, as ログ保存 writes them, in Dusktender\LastRun.log
// under the user's local application data folder. The LogFile setting,
// when set, keeps the lines already, and then this file is not written.
#include <string>

namespace dt {

class frmLog;

// Empty when the system names no local application data folder.
std::string LastRunLogPath();
// Replaces the file (making its folder) unless the log has a LogFile.
// A failed write is not an error: the finish action comes all the same.
void KeepLastRunLog(const frmLog& log);
// True when the file is there and the system has a program for text files.
bool CanOpenLastRunLog();

}  // namespace dt
