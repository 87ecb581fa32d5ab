#pragma once
// The drive selection on this machine: drive types and volume labels from the
// system, and the check-box list of a task's settings dialog.
#include "../platform/CheckListBox.h"
#include "DriveSelectionRules.h"

namespace dt {

// GetDriveTypeA of the letter's root path ("C:\").
unsigned SystemDriveType(char letter);

// The lookup every drive-selection step uses; SystemDriveType unless a test
// has put a fake in its place.
extern DriveTypeLookup DriveTypeOf;

// The volume label of the letter's root path; empty when it cannot be read.
std::string VolumeLabel(char letter);

// The stored 26-character text read back, non-fixed drives unselected.
DriveSelection LoadDriveSelection(const std::string& storedText);

// Fills the list with one item per fixed or RAM drive, ticked when selected,
// and makes the first item current. Every other letter is unselected.
void FillDriveList(CheckListBox& list, DriveSelection& selection);

// Each item's tick back into its drive's entry; letters not in the list keep
// their value.
void TakeDriveList(const CheckListBox& list, DriveSelection& selection);

}  // namespace dt
