#pragma once
// A custom task: one of the nine numbered slots of CustomTask.ini, holding a
// command line of the user's choosing.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/clsApps.h"
#include "usertasks/CustomTaskRules.h"

namespace dt {

class clsCustom : public TaskMembers {
public:
    clsCustom() = default;
    // Writes the slot back; never throws.
    ~clsCustom() override;
    clsCustom(const clsCustom&) = delete;
    clsCustom& operator=(const clsCustom&) = delete;

    // The slot number as decimal text. Giving the number loads the slot.
    std::string Number() const;
    void Number(const std::string& text);
    // Gives the number and loads the slot, writing back at once what the file
    // lacks, so that it then holds every key (defaults where they were missing).
    // The error code of a write-back that failed, 0 when none did. A slot
    // whose save failed earlier in the session takes what it held then.
    uint32_t LoadSlot(int32_t number);
    const std::string& CommandLine() const { return slot_.CommandLine; }
    void CommandLine(const std::string& value) { slot_.CommandLine = value; }
    // The task name for index 0 and 1, empty text for any other index.
    std::string SupportedSoftName(int16_t index) const;
    std::string Copyright() const { return {}; }
    bool Exist() override { return slot_.Exist; }
    void Exist(bool value) { slot_.Exist = value; }
    int16_t ListIndex() override { return slot_.ListIndex; }
    void ListIndex(int16_t value) override { slot_.ListIndex = value; }
    void PrivateReadSetting() override;
    // Writes the slot; a failure is logged once (NoteCustomTaskSave).
    void PrivateSaveSetting() override;
    // Writes the slot now for a user who waits for it: a failure is shown
    // over owner and logged (SayCustomTaskSaveFailed). True when written.
    bool SaveSettingNow(HWND owner);
    bool RunEnabled() override { return slot_.RunEnabled; }
    void RunEnabled(bool value) override { slot_.RunEnabled = value; }
    // Starts the command line and returns when its program has ended or was
    // ended at the time limit.
    TaskOutcome Run(RunContext& run) override;
    // The settings dialog; its OK stores the slot at once (SaveSettingNow).
    void ShowSetting() override;
    std::string TaskName() override { return SupportedSoftName(1); }
    TaskKind Kind() const override { return KindCustom; }

private:
    // Writes the slot's five keys, or (changesOnly) those that differ from
    // what the file holds; the error code of the first that failed.
    uint32_t WriteSlot(bool changesOnly = false);

    int32_t number_ = 0;  // 0 until a slot is given: no section to read or write
    CustomSlot slot_;
    // What the file holds, as last read or written; unknown after a failed
    // write or a read with defaults.
    std::optional<CustomSlot> stored_;
};

}  // namespace dt
