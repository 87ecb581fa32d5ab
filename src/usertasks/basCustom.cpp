#include "usertasks/basCustom.h"

#include <windows.h>

#include "platform/TextRules.h"
#include "core/basApps.h"
#include "platform/ProgramFolder.h"
#include "platform/TextConv.h"

namespace dt {

std::vector<std::shared_ptr<clsCustom>> CustomTasks;
std::string CustomTaskIniPath;

namespace {

// The system's profile functions, texts in the ANSI code page.
class ProfileIniFile : public IniFile {
public:
    std::string ReadIniString(const std::string& section, const std::string& key,
                              const std::string& fallback, const std::string& file) override {
        // A bare name would be looked for in the Windows folder.
        if (file.empty()) return fallback;
        std::string buffer(1024, '\0');
        GetPrivateProfileStringA(ToAnsi(section).c_str(), ToAnsi(key).c_str(), ToAnsi(fallback).c_str(),
                                 buffer.data(), static_cast<DWORD>(buffer.size()), ToAnsi(file).c_str());
        return FromAnsi(TrimAtNull(buffer));
    }
    void WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& file) override {
        if (file.empty()) return;
        WritePrivateProfileStringA(ToAnsi(section).c_str(), ToAnsi(key).c_str(), ToAnsi(value).c_str(),
                                   ToAnsi(file).c_str());
    }
};

std::shared_ptr<IniFile> MakeProfileIniFile() { return std::make_shared<ProfileIniFile>(); }

}  // namespace

constinit Seam<IniFile> CustomIniSeam(MakeProfileIniFile);

int32_t CustomTaskUpper() { return static_cast<int32_t>(CustomTasks.size()) - 1; }

void LoadCustomTasks() { LoadCustomTasks(ProgramFolder()); }

void LoadCustomTasks(const std::string& programFolder) {
    CustomTaskIniPath = CustomTaskIniPathIn(programFolder);
    CustomTasks.clear();
    for (int n = 1; n <= 9; ++n) {
        auto slot = std::make_shared<clsCustom>();
        slot->LoadSlot(n);
        CustomTasks.push_back(slot);
        AppendTask(slot);
    }
}

void ReleaseCustomTasks() {
    for (auto& slot : CustomTasks) slot.reset();
}

void ResetCustomTasks() {
    CustomTasks.clear();
    CustomTaskIniPath.clear();
}

std::string ReadIniString(const std::string& section, const std::string& key,
                          const std::string& fallback, const std::string& file) {
    return CustomIniFile().ReadIniString(section, key, fallback, file);
}

void WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& file) {
    CustomIniFile().WriteIniString(section, key, value, file);
}

IniFile& CustomIniFile() { return CustomIniSeam.Get(); }

}  // namespace dt
