#include "usertasks/basCustom.h"

#include <windows.h>

#include <map>

#include "core/AppLog.h"
#include "core/AppSettings.h"
#include "core/SaveFailureText.h"
#include "core/SystemActions.h"
#include "core/basApps.h"
#include "platform/ProgramFolder.h"
#include "usertasks/PlantedFiles.h"
#include "platform/SystemErrorText.h"
#include "platform/TextConv.h"
#include "platform/TextRules.h"

namespace dt {

std::vector<std::shared_ptr<clsCustom>> CustomTasks;
std::string CustomTaskIniPath;

namespace {

// The last write of the file failed: the next failure nobody waits for is
// not logged again.
bool saveFailing = false;
// Slot number -> what it held when its save failed.
std::map<int32_t, CustomSlot> unsavedSlots;

// The system's profile functions, texts in the ANSI code page.
class ProfileIniFile : public IniFile {
public:
    std::string ReadIniString(const std::string& section, const std::string& key,
                              const std::string& fallback, const std::string& file) override {
        // A bare name would be looked for in the Windows folder.
        if (file.empty()) return fallback;
        // Read whole: a value cut at the buffer would be written back cut.
        // A value that fills all but the last byte or two may have been cut
        // (a double-byte character is not split).
        for (DWORD size = 1024;; size *= 2) {
            std::string buffer(size, '\0');
            const DWORD length =
                GetPrivateProfileStringA(ToAnsi(section).c_str(), ToAnsi(key).c_str(), ToAnsi(fallback).c_str(),
                                         buffer.data(), size, ToAnsi(file).c_str());
            if (length + 2 < size || size >= (1u << 20)) return FromAnsi(TrimAtNull(buffer));
        }
    }
    uint32_t WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                            const std::string& file) override {
        if (file.empty()) return 0;
        if (WritePrivateProfileStringA(ToAnsi(section).c_str(), ToAnsi(key).c_str(), ToAnsi(value).c_str(),
                                       ToAnsi(file).c_str()))
            return 0;
        return LastWriteError();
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
    // Command lines another user could have written never run as an
    // administrator: no slot this start, and so no write to the file either.
    if (LeftOutAsPlanted(CustomTaskIniPath, {programFolder})) return;
    for (int n = 1; n <= 9; ++n) {
        auto slot = std::make_shared<clsCustom>();
        // A slot that needed no write-back proves nothing about the file.
        if (const uint32_t error = slot->LoadSlot(n)) NoteCustomTaskSave(error);
        CustomTasks.push_back(slot);
        AppendTask(slot);
    }
}

void ReleaseCustomTasks() {
    for (auto& slot : CustomTasks) slot.reset();
}

clsCustom* CustomTaskSlot(int32_t k) {
    return k >= 1 && k <= static_cast<int32_t>(CustomTasks.size()) ? CustomTasks[static_cast<size_t>(k - 1)].get()
                                                                    : nullptr;
}

std::vector<CustomTaskMenuSlot> CustomTaskMenuSlots() {
    std::vector<CustomTaskMenuSlot> slots;
    for (const auto& slot : CustomTasks)
        slots.push_back(slot ? CustomTaskMenuSlot{slot->TaskName(), slot->Exist()} : CustomTaskMenuSlot{});
    return slots;
}

void ResetCustomTasks() {
    CustomTasks.clear();
    CustomTaskIniPath.clear();
    saveFailing = false;
    unsavedSlots.clear();
}

void SayCustomTaskSaveFailed(HWND owner, uint32_t error) {
    saveFailing = true;
    AddLog(SaveFailedLogLine(CustomTaskIniPath, error));
    System().ShowMessage(owner, SaveFailedMessage(CustomTaskIniPath, SystemErrorText(error)), AppTitle,
                         MB_ICONEXCLAMATION);
}

void NoteCustomTaskSave(uint32_t error) {
    if (error != 0 && !saveFailing) AddLog(SaveFailedLogLine(CustomTaskIniPath, error));
    saveFailing = error != 0;
}

void KeepUnsavedCustomSlot(int32_t number, const CustomSlot& slot, uint32_t error) {
    if (error != 0)
        unsavedSlots[number] = slot;
    else
        unsavedSlots.erase(number);
}

const CustomSlot* UnsavedCustomSlot(int32_t number) {
    const auto kept = unsavedSlots.find(number);
    return kept == unsavedSlots.end() ? nullptr : &kept->second;
}

std::string ReadIniString(const std::string& section, const std::string& key,
                          const std::string& fallback, const std::string& file) {
    return CustomIniFile().ReadIniString(section, key, fallback, file);
}

uint32_t WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& file) {
    return CustomIniFile().WriteIniString(section, key, value, file);
}

IniFile& CustomIniFile() { return CustomIniSeam.Get(); }

}  // namespace dt
