#pragma once
// A task double for window tests: exists or not, counts its runs.
#include <functional>
#include <string>

#include "core/clsApps.h"

namespace dttest {

class FakeTask : public dt::TaskMembers {
public:
    FakeTask(std::string name, bool exist, int16_t listIndex = -1, bool runEnabled = false,
             dt::TaskKind kind = dt::KindPlugin)
        : name_(std::move(name)), exist_(exist), listIndex_(listIndex), runEnabled_(runEnabled), kind_(kind) {}

    bool Exist() override { return exist_; }
    int16_t ListIndex() override { return listIndex_; }
    void ListIndex(int16_t value) override { listIndex_ = value; }
    void PrivateReadSetting() override {}
    void PrivateSaveSetting() override { ++Saves; }
    bool RunEnabled() override { return runEnabled_; }
    void RunEnabled(bool value) override { runEnabled_ = value; }
    // Returns Outcome as OnRun left it; Running is the run's context meanwhile.
    dt::TaskOutcome Run(dt::RunContext& run) override {
        ++Runs;
        Running = &run;
        if (OnRun) OnRun();
        Running = nullptr;
        return Outcome;
    }
    void ShowSetting() override { ++SettingsShown; }
    std::string TaskName() override { return name_; }
    dt::TaskKind Kind() const override { return kind_; }

    void SetExist(bool exist) { exist_ = exist; }
    int Runs = 0, Saves = 0, SettingsShown = 0;
    std::function<void()> OnRun;
    dt::TaskOutcome Outcome;
    dt::RunContext* Running = nullptr;

private:
    std::string name_;
    bool exist_;
    int16_t listIndex_;
    bool runEnabled_;
    dt::TaskKind kind_;
};

}  // namespace dttest
