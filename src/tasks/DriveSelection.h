#pragma once
// The drive selection on this machine: drive types and volume labels from the
// system, and the check-box list of a task's settings dialog.
#include "platform/CheckListBox.h"
#include "platform/Seam.h"
#include "tasks/DriveSelectionRules.h"

namespace dt {

// GetDriveTypeA of the letter's root path ("C:\").
unsigned SystemDriveType(char letter);

// Where every drive-selection step gets drive types: SystemDriveType unless
// a test puts a fake in its place.
class DriveTypes {
public:
    virtual ~DriveTypes() = default;
    virtual unsigned TypeOf(char letter) = 0;
};
extern Seam<DriveTypes> DriveTypesSeam;
// The drive type of a letter, through the seam.
unsigned DriveTypeOf(char letter);

// While it lives, each drive's type is asked of the service once and the
// answer kept: the tasks built together read their selections against the
// same answers, without asking the system for the same letters again and
// again.
class DriveTypesSnapshot {
public:
    DriveTypesSnapshot();
    DriveTypesSnapshot(const DriveTypesSnapshot&) = delete;
    DriveTypesSnapshot& operator=(const DriveTypesSnapshot&) = delete;

private:
    Seam<DriveTypes>::ScopedOverride override_;
};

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
