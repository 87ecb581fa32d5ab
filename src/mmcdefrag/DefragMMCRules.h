#pragma once
// The decisions of the snap-in defragmenter's automation, free of windows:
// which chosen drive comes next, which row of the tool's drive list names
// it, how each timer moves the automation on, and which answer a question
// of the tool gets. The window code only carries them out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/TaskOutcome.h"
#include "tasks/DriveSelectionRules.h"

namespace dt {

// The count shown as the set number of drives: the automation ends when
// the drive index passes Z (25).
constexpr int kDefragSetCount = 25;

// The letter search: from driveIndex on, the first letter whose character
// in the chosen-drives text is "1". One log line per letter looked at.
struct LetterSearch {
    std::vector<std::string> Lines;
    int16_t DriveIndex = 0;  // the chosen letter's index, or 26 when none is left
    bool Found = false;
};
LetterSearch SearchNextLetter(const std::string& chosenDrives, int16_t driveIndex);

// Position of the last ":" in a row text, counted in characters from 1;
// 0 when there is none.
int LastColonPos(const std::string& rowText);
// The character just before the last ":"; empty when there is no colon or
// the colon comes first.
std::string RowDriveLetter(const std::string& rowText);
// Case does not count; a letter that is not a single ASCII character never matches.
bool SameDriveLetter(const std::string& rowLetter, char wanted);

// The log lines of one row comparison.
std::string RowTextLine(int row, const std::string& rowText);
std::string RowColonLine(int row, int colonPos);
std::string RowCompareLine(int row, const std::string& rowLetter, char wanted, bool same);
std::string RowSelectLine(int row);

// "<label><interval>ms Handle:<id>"
std::string TimerStartLine(const std::string& label, unsigned intervalMs, uintptr_t id);

// The tool's questions and the buttons that answer them, tested in order:
// the first message contained in the text wins.
struct DialogAnswer {
    std::string Caption;  // the button's window text, mnemonic mark included
    std::string LogLine;
};
std::optional<DialogAnswer> AnswerFor(const std::string& staticText);
extern const char* const kNoAnswerLine;  // "メッセージ条件該当無し"

// What a tick of the first timer does once the button is enabled, given the
// outcome of the drive selection.
enum class FirstTickStep {
    DriveStarted,  // the tool took a drive: on to the second and third timers
    AllDone,       // no chosen letter left: close the tool, the end
    TryAgain,      // a chosen letter without a row, or the tool gone meanwhile
};
FirstTickStep FirstTickOutcome(bool driveStarted, int driveIndex);

// A tick of the third timer with the button enabled again: the lines it
// logs and whether the automation ends (else the first timer starts again).
struct ThirdTickStep {
    std::vector<std::string> Lines;
    bool End = false;
};
ThirdTickStep ThirdTickOutcome(int driveIndex);

// How long each wait of the automation may last, in seconds, from the
// task's settings: a bad or non-positive stored value gives the default.
struct DefragWaitLimits {
    uint32_t LaunchSeconds = 2 * 3600;  // old tool closed, new tool's windows up
    uint32_t ButtonSeconds = 2 * 3600;  // the tool takes a pressed drive
    uint32_t RunSeconds = 24 * 3600;    // every chosen drive done
};
uint32_t WaitLimitFromText(const std::string& stored, uint32_t fallback);
// The line logged when a wait passes its limit.
std::string WaitLimitLine(const std::string& what, uint32_t seconds);

// How long the tool may take to answer one message the automation sends
// it: a tool that takes longer has stopped answering (hung).
constexpr uint32_t kToolAnswerSeconds = 5;
// The line logged when it did not answer; step names what was asked.
std::string NoAnswerLine(const std::string& step);

// The whole task's time limit, from the TaskTimeLimit setting in minutes:
// kNoTimeLimit for 0 or less; at most about 24 days (the tick counter's range).
constexpr uint32_t kNoTimeLimit = 0xFFFFFFFFu;
uint32_t TaskTimeLimitMs(int minutes);
// "時間制限(N分)を超えたため終了します:<command line>"
std::string TaskTimeLimitLine(int minutes, const std::string& commandLine);

// Why the automation stopped, and what follows from it.
enum class DefragStop {
    None,           // still at work
    Done,           // every chosen drive done, the tool asked to close
    ToolClosed,     // the tool's window went away before the work was done
    ToolEnded,      // the tool ended before its windows came up
    WaitLimit,      // a wait of the automation passed its limit, the tool asked to close
    NoAnswer,       // the tool stopped answering
    TaskTimeLimit,  // the whole task passed TaskTimeLimit
    Fault,          // the automation's own work failed
};
// The task's outcome; exitCode is the tool's, for a tool that ended early.
TaskOutcome DefragOutcome(DefragStop stop, uint32_t exitCode);
// True when the tool is ended at once; otherwise it is given a few seconds
// to close (it was asked to, or its window is gone) before it is ended.
bool EndsToolAtOnce(DefragStop stop);
// How long a tool asked to close may take before it is ended.
constexpr uint32_t kToolCloseSeconds = 5;
extern const char* const kToolForcedEndLine;     // "デフラグを強制終了しました"
extern const char* const kToolNotEndedLine;      // "デフラグを終了できませんでした"
extern const char* const kAutomationFaultLine;   // "デフラグの自動操作で例外が発生しました"

}  // namespace dt
