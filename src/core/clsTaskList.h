#pragma once
// Wrapper through which every task of the list is reached.
#include <memory>

#include "core/clsApps.h"

namespace dt {

class clsTaskList {
public:
    int16_t TaskType() const;
    void Class(std::shared_ptr<TaskMembers> task) { task_ = std::move(task); }
    const std::shared_ptr<TaskMembers>& Class() const { return task_; }

    // Built-in tasks only; every other kind gives the empty value.
    std::string Settings(const std::string& settingName) const;

    bool Exist() const { return task_ && task_->Exist(); }
    int16_t ListIndex() const { return task_ ? task_->ListIndex() : int16_t{-1}; }
    void ListIndex(int16_t value) const { if (task_) task_->ListIndex(value); }
    void PrivateReadSetting() const { if (task_) task_->PrivateReadSetting(); }
    void PrivateSaveSetting() const { if (task_) task_->PrivateSaveSetting(); }
    bool RunEnabled() const { return task_ && task_->RunEnabled(); }
    void RunEnabled(bool value) const { if (task_) task_->RunEnabled(value); }
    bool RunEnabledFixed() const { return task_ && task_->RunEnabledFixed(); }
    TaskOutcome Run(RunContext& run) const { return task_ ? task_->Run(run) : TaskOutcome{}; }
    void ShowSetting() const { if (task_) task_->ShowSetting(); }
    std::string TaskName() const { return task_ ? task_->TaskName() : std::string(); }

private:
    std::shared_ptr<TaskMembers> task_;
};

}  // namespace dt
