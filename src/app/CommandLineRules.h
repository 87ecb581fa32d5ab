#pragma once
// Parsing of the program's options (/AUTORUN, /SAGE:n). No Windows calls.
#include <string>
#include <vector>

namespace dt {

// One thing start-up must do for a piece of the command line, in order:
// write LogText, and when WarningText is not empty, show it in a warning box.
struct CommandLineStep {
    std::string LogText;
    std::string WarningText;
};

struct CommandLineResult {
    short SageNo = 9;
    bool AutoRun = false;
    std::vector<CommandLineStep> Steps;  // ends with the "SAGENo.:" line
};

// A warning under /AUTORUN, as the log line that stands for its box: nobody
// is there to close a box at a scheduled start, and an open one would hold
// that night and every night after it (the program still running).
std::string UnattendedWarningLine(const std::string& warningText);

// args: the argument string without the program's own path.
CommandLineResult ParseCommandLineText(const std::string& args);

// The argument part of a full command line as GetCommandLine gives it:
// the program path (quoted or not) and the blanks after it are removed.
std::string StripProgramPath(const std::string& commandLine);

}  // namespace dt
