#pragma once
// The nine custom-task slots and their file, CustomTask.ini in the program folder.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Seam.h"
#include "usertasks/CustomTaskMenu.h"
#include "usertasks/CustomTaskRules.h"
#include "usertasks/clsCustom.h"

namespace dt {

// Slots 1 to 9 at index 0 to 8. ReleaseCustomTasks empties the cells but
// keeps them, so CustomTaskUpper() stays 8 until the next LoadCustomTasks.
extern std::vector<std::shared_ptr<clsCustom>> CustomTasks;
// Full path of CustomTask.ini; empty until the first load.
extern std::string CustomTaskIniPath;
int32_t CustomTaskUpper();  // -1 when empty

// Sets CustomTaskIniPath in the given folder (the program folder by
// default), makes sure the file holds all nine sections with their five keys,
// then creates the nine slots and appends each to TaskLists. A write-back
// that fails is logged (NoteCustomTaskSave), never shown.
void LoadCustomTasks();
void LoadCustomTasks(const std::string& programFolder);
// Lets go of the slots held here; each writes its section when its task
// list wrapper goes too.
void ReleaseCustomTasks();
// Slot number k (1 to 9), held here; nullptr when there is no such slot or
// it is released. Not an owner: the slot goes with the next release.
clsCustom* CustomTaskSlot(int32_t k);
// The slots as the custom-task menu shows them, slot 1 first.
std::vector<CustomTaskMenuSlot> CustomTaskMenuSlots();

// Back to the state before the first load: no slots, no path, no failed
// write noted.
void ResetCustomTasks();

// What became of a write of CustomTask.ini (error 0: written). The values
// stay in memory for this session either way.
// A failure the user waits for (the settings dialog's OK, the menu) is shown
// in a message box over owner and logged, every time.
void SayCustomTaskSaveFailed(HWND owner, uint32_t error);
// A write nobody waits for (start-up, storing the list, exit): its failure is
// logged only when it is the first since a write that worked, so a file that
// cannot be written costs one line, not one per slot.
void NoteCustomTaskSave(uint32_t error);
// A slot whose last save failed keeps what it held for the rest of the
// session: a reload (the rescan after a switch from the menu) takes it instead
// of what the file still holds, until a save of the slot works.
void KeepUnsavedCustomSlot(int32_t number, const CustomSlot& slot, uint32_t error);
const CustomSlot* UnsavedCustomSlot(int32_t number);  // nullptr when saved

// One value of the file, in the ANSI code page, at most 1023 bytes, cut at
// its first NUL. A value wholly in one pair of quotes comes back without them.
std::string ReadIniString(const std::string& section, const std::string& key,
                          const std::string& fallback, const std::string& file);
// 0 when written, else the system's error code.
uint32_t WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& file);

// The file access every slot goes through: the system's profile functions
// unless a test puts another in their place.
extern Seam<IniFile> CustomIniSeam;
IniFile& CustomIniFile();

}  // namespace dt
