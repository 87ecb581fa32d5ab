#pragma once
// The decisions of the snap-in defragmenter's automation, free of windows:
// which chosen drive comes next, which row of the tool's drive list names
// it, how each timer moves the automation on, and which answer a question
// of the tool gets. The window code only carries them out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

}  // namespace dt
