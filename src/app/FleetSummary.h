#pragma once
// Dusktender.exe /SUMMARY <folder>: reads the records in the folder and
// computers.txt, writes <folder>\summary.csv (SummaryRules), shows no
// window and returns the exit code (SummaryExitCode).
#include <string>

namespace dt {

int RunSummaryCommand(const std::string& folder);

}  // namespace dt
