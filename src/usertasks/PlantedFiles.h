#pragma once
// What an elevated start will not load or run: a plug-in or CustomTask.ini
// that another user could have changed (the file itself, or a folder it
// lies in, grants others a right to change it). Such a file is left out for
// the rest of the start, with one log line each. Without an administrator's
// rights nothing is left out: the user can only harm themselves.
#include <string>
#include <vector>

namespace dt {

// "他のユーザーが書き換えられる場所にあるため、読み込みません:<path>".
std::string PlantedFileLogLine(const std::string& path);

// True when the program runs elevated and the file, or one of the folders
// given (those it lies in, from the program folder down), may be changed by
// others, or their rights cannot be read. The first time in a start for a
// file, its line is logged.
bool LeftOutAsPlanted(const std::string& file, const std::vector<std::string>& folders);

// The plug-in files (their names) the last scan left out this way; the About
// box lists them as not usable, with this text for the reason.
extern std::vector<std::string> PlantedPlugins;
constexpr const char* PlantedPluginAboutText = "他のユーザーが書き換えられる場所にあるため読み込みません";

// Back to a start's beginning: nothing decided, nothing logged.
void ResetPlantedFiles();

}  // namespace dt
