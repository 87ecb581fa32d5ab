#pragma once
// The drives a task works on: one truth value per letter A to Z, stored as 26
// characters "1"/"0", shown as "C: [LABEL]" items. No Windows calls: the drive
// type comes from a lookup the caller passes in.
#include <array>
#include <functional>
#include <string>

namespace dt {

using DriveSelection = std::array<bool, 26>;  // index 0 = A ... 25 = Z

// The drive type of a letter's root path, as GetDriveType reports it.
using DriveTypeLookup = std::function<unsigned(char letter)>;

enum : unsigned { DriveTypeFixed = 3, DriveTypeRamdisk = 6 };

// Only fixed and RAM drives can ever be selected.
bool IsSelectableDriveType(unsigned driveType);

char DriveLetter(int index);  // 0 -> 'A'

// The stored text read back: character i is "1" for a selected drive; a
// short text leaves the missing letters unselected, and a letter that is not
// a fixed or RAM drive is unselected whatever the text says.
DriveSelection DriveSelectionFromText(const std::string& text, const DriveTypeLookup& driveType);

// The 26-character stored form.
std::string DriveSelectionText(const DriveSelection& selection);

// "C: [SYSTEM]"; a drive without a label shows "C: []".
std::string DriveItemText(char letter, const std::string& label);

// The drive of a list item is its first character: 0 to 25, or -1 when the
// item does not start with a letter A to Z.
int DriveIndexOfItem(const std::string& itemText);

}  // namespace dt
