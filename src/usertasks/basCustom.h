#pragma once
// The nine custom-task slots and their file, CustomTask.ini in the program folder.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Seam.h"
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
// then creates the nine slots and appends each to TaskLists.
void LoadCustomTasks();
void LoadCustomTasks(const std::string& programFolder);
// Lets go of the slots held here; each writes its section when its task
// list wrapper goes too.
void ReleaseCustomTasks();
// Back to the state before the first load: no slots, no path.
void ResetCustomTasks();

// One value of the file, in the ANSI code page, at most 1023 bytes, cut at
// its first NUL. A value wholly in one pair of quotes comes back without them.
std::string ReadIniString(const std::string& section, const std::string& key,
                          const std::string& fallback, const std::string& file);
void WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& file);

// The file access every slot goes through: the system's profile functions
// unless a test puts another in their place.
extern Seam<IniFile> CustomIniSeam;
IniFile& CustomIniFile();

}  // namespace dt
