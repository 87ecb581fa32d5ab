#include "usertasks/PlantedFiles.h"

#include <map>
#include <set>

#include "core/AppLog.h"
#include "platform/AdminRights.h"
#include "platform/ObjectRights.h"

namespace dt {

std::vector<std::string> PlantedPlugins;

namespace {

// Per start: what was found of each place, and the files already logged.
std::map<std::string, bool> othersMayWrite;
std::set<std::string> logged;

bool OthersMayWriteAt(const std::string& path) {
    const auto known = othersMayWrite.find(path);
    if (known != othersMayWrite.end()) return known->second;
    const auto rights = ObjectRightsSeam.Get().Read(path);
    // Rights that cannot be read cannot be trusted either.
    const bool writable = !rights || OthersMayWrite(*rights);
    othersMayWrite[path] = writable;
    return writable;
}

}  // namespace

std::string PlantedFileLogLine(const std::string& path) {
    return "他のユーザーが書き換えられる場所にあるため、読み込みません:" + path;
}

bool LeftOutAsPlanted(const std::string& file, const std::vector<std::string>& folders) {
    if (!AdminRightsSeam.Get().Held()) return false;
    bool planted = false;
    for (const std::string& folder : folders) planted = planted || OthersMayWriteAt(folder);
    planted = planted || OthersMayWriteAt(file);
    if (planted && logged.insert(file).second) AddLog(PlantedFileLogLine(file));
    return planted;
}

void ResetPlantedFiles() {
    othersMayWrite.clear();
    logged.clear();
    PlantedPlugins.clear();
}

}  // namespace dt
