#pragma once
// The members every task offers, and the task interface of the built-in tasks.
#include <cstdint>
#include <string>

#include "core/RunContext.h"
#include "core/TaskOutcome.h"

namespace dt {

// Kind codes that clsTaskList::TaskType reports.
enum TaskKind : int16_t {
    KindNone = -1,
    KindPlugin = 0,
    KindNortonAntiVirus = 1,
    KindChkdsk = 2,
    KindScandisk = 3,
    KindDefrag = 4,
    KindDefragMMC = 5,
    KindDefragXP = 6,
    KindCustom = 99,
};

// Members shared by built-in, plug-in and custom tasks. A task loads its
// settings when it is created and saves them when it is destroyed.
class TaskMembers {
public:
    virtual ~TaskMembers() = default;
    virtual bool Exist() = 0;
    virtual int16_t ListIndex() = 0;
    virtual void ListIndex(int16_t value) = 0;
    virtual void PrivateReadSetting() = 0;
    virtual void PrivateSaveSetting() = 0;
    virtual bool RunEnabled() = 0;
    virtual void RunEnabled(bool value) = 0;
    // The tick is set by policy: shown, not changed by the user.
    virtual bool RunEnabledFixed() { return false; }
    // Runs the task to its end within the run it is handed; returns how it went.
    virtual TaskOutcome Run(RunContext& run) = 0;
    virtual void ShowSetting() = 0;
    virtual std::string TaskName() = 0;
    // The kind code of the object; objects of no known kind report 0.
    virtual TaskKind Kind() const { return KindPlugin; }
};

// The interface of the six built-in tasks.
class clsApps : public TaskMembers {
public:
    // One named setting (names compared without regard to case); empty when unknown.
    virtual std::string Settings(const std::string& settingName) = 0;
};

}  // namespace dt
