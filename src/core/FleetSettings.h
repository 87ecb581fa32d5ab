#pragma once
// The settings of a computer among many, in section "Settings": where the
// run's record goes for the administrator (ReportFolder) and how far an
// unattended night's start is spread (StartSpread). Each read is here once.
// No Windows calls.
#include <string>

namespace dt {

// ReportFolder: a local folder or a UNC path; empty (the default) for none.
// Blanks around it are not part of it.
std::string ReadReportFolder();
// StartSpread: the window in minutes within which an unattended night's
// start is put off; 0 (the default, and any value not above 0) for none,
// at most a day.
int ReadStartSpreadMinutes();
constexpr int MaxStartSpreadMinutes = 24 * 60;

}  // namespace dt
