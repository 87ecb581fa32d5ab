#pragma once
// Doubles of the scheduler's services: one job kept as the first interface
// would, one task's XML kept as the second would, and the elevation of a
// limited user (refused, or accepted: the elevated copy's work done here).
#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/NightScheduler.h"
#include "app/ScheduleElevation.h"
#include "app/TaskService2.h"

namespace dttest {

// Keeps one job as the scheduler would, or refuses each call as told.
struct FakeScheduler : dt::NightScheduler {
    std::optional<dt::ScheduledJob> Held;
    std::optional<uint32_t> ReadError, WriteError, RemoveError;
    std::vector<std::string> Calls;

    dt::ScheduledJobRead Read() override {
        Calls.push_back("read");
        if (ReadError) return {ReadError, std::nullopt};
        return {std::nullopt, Held};
    }
    std::optional<uint32_t> Write(const dt::ScheduledJob& job) override {
        Calls.push_back("write");
        if (!WriteError) Held = job;
        return WriteError;
    }
    std::optional<uint32_t> Remove() override {
        Calls.push_back("remove");
        if (!RemoveError) Held.reset();
        return RemoveError;
    }
};

// The second interface's root folder: tasks by name, as XML.
struct FakeTaskService : dt::TaskService2 {
    std::map<std::string, std::string> Tasks;
    std::optional<uint32_t> RegisterError;
    std::vector<std::string> Calls;

    dt::RegisteredTaskRead Read(const std::string& name) override {
        Calls.push_back("read " + name);
        const auto found = Tasks.find(name);
        if (found == Tasks.end()) return {};
        return {std::nullopt, found->second};
    }
    std::optional<uint32_t> Register(const std::string& name, const std::string& xml) override {
        Calls.push_back("register " + name);
        if (!RegisterError) Tasks[name] = xml;
        return RegisterError;
    }
    std::optional<uint32_t> Delete(const std::string& name) override {
        Calls.push_back("delete " + name);
        Tasks.erase(name);
        return std::nullopt;
    }
};

// A limited user's process; the elevated copy's command line recorded and,
// when the user accepts, carried out by Copy (what the copy would run).
struct FakeElevation : dt::ScheduleElevation {
    bool IsLimited = true;
    bool Accept = true;
    std::vector<std::string> Asked;  // the copy's parameters, one per question
    std::function<int(const std::string&)> Copy;

    bool Limited() override { return IsLimited; }
    dt::ElevatedRun RunElevated(HWND, const std::string& parameters) override {
        Asked.push_back(parameters);
        dt::ElevatedRun run;
        if (!Accept) run.Error = dt::kElevationRefused;
        else run.ExitCode = static_cast<uint32_t>(Copy(parameters));
        return run;
    }
};

}  // namespace dttest
