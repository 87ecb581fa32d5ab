#pragma once
// A custom task: one of the nine numbered slots of CustomTask.ini, holding a
// command line of the user's choosing.
#include <cstdint>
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
    void LoadSlot(int32_t number);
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
    void PrivateSaveSetting() override;
    bool RunEnabled() override { return slot_.RunEnabled; }
    void RunEnabled(bool value) override { slot_.RunEnabled = value; }
    // Starts the command line and returns when its program has ended or was
    // ended at the time limit.
    void Run() override;
    void ShowSetting() override;
    std::string TaskName() override { return SupportedSoftName(1); }
    TaskKind Kind() const override { return KindCustom; }

private:
    int32_t number_ = 0;  // 0 until a slot is given: no section to read or write
    CustomSlot slot_;
};

}  // namespace dt
