#include <doctest/doctest.h>

#include <windows.h>

#include <string>

#include "app/NightScheduler.h"
#include "app/TaskService2.h"
#include "app/TaskXmlRules.h"
#include "common/NightSchedules.h"
#include "platform/ProgramFolder.h"
#include "platform/WinHandles.h"

namespace {

struct ServiceHandleTraits {
    static SC_HANDLE Invalid() { return nullptr; }
    static void Close(SC_HANDLE h) { CloseServiceHandle(h); }
};
using ServiceHandle = dt::UniqueOwner<SC_HANDLE, ServiceHandleTraits>;

// Wine starts its Task Scheduler service only on request, as a machine
// whose administrator switched it to manual would.
bool StartSchedulerService() {
    const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager) return false;
    const ServiceHandle service(OpenServiceW(manager.get(), L"Schedule", SERVICE_START | SERVICE_QUERY_STATUS));
    if (!service) return false;
    if (!StartServiceW(service.get(), 0, nullptr) && GetLastError() != ERROR_SERVICE_ALREADY_RUNNING) return false;
    for (int tries = 0; tries < 100; ++tries) {
        SERVICE_STATUS status{};
        if (QueryServiceStatus(service.get(), &status) && status.dwCurrentState == SERVICE_RUNNING) return true;
        Sleep(100);
    }
    return false;
}

bool JobFileExists() {
    wchar_t windows[MAX_PATH] = L"";
    GetWindowsDirectoryW(windows, MAX_PATH);
    return GetFileAttributesW((std::wstring(windows) + L"\\Tasks\\Dusktender.job").c_str()) != INVALID_FILE_ATTRIBUTES;
}

void CheckKept(const dt::ScheduledJob& kept, const dt::ScheduledJob& written) {
    CHECK(kept.Application == written.Application);
    CHECK(kept.Parameters == "/AUTORUN");
    CHECK(kept.WorkingFolder == written.WorkingFolder);
    CHECK(kept.Daily == written.Daily);
    CHECK(kept.WeekdayBits == written.WeekdayBits);
    CHECK(kept.Hour == written.Hour);
    CHECK(kept.Minute == written.Minute);
    CHECK(kept.MaxRunMilliseconds == written.MaxRunMilliseconds);
    CHECK(kept.Flags == written.Flags);
}

}  // namespace

TEST_CASE("task scheduler: the job registered, read back, changed and removed through the system's scheduler") {
    REQUIRE(StartSchedulerService());
    // The first interface's job, whatever Windows the prefix says it is.
    const auto jobs = dt::MakeTaskSchedulerJobs();
    dt::NightScheduler& scheduler = *jobs;
    REQUIRE_FALSE(scheduler.Remove());  // whatever an interrupted run left
    const dt::ScheduledJobRead none = scheduler.Read();
    CHECK_FALSE(none.Error);
    CHECK_FALSE(none.Job);

    dt::NightSchedule schedule;
    schedule.Enabled = true;
    schedule.Hour = 22;
    schedule.Minute = 30;
    schedule.Days = {false, true, false, true, false, true, false};
    schedule.Wake = true;
    const dt::ScheduledJob weekly = dt::JobForSchedule(schedule, dt::ProgramFolder());
    REQUIRE_FALSE(scheduler.Write(weekly));
    CHECK(JobFileExists());
    const dt::ScheduledJobRead first = scheduler.Read();
    CHECK_FALSE(first.Error);
    REQUIRE(first.Job);
    CheckKept(*first.Job, weekly);
    CHECK(first.Job->Flags == (0x1000 | 0x2000));  // waking; only while the user is logged on

    // Changed in place: one job, one trigger, the new time and days.
    schedule.EveryDay = true;
    schedule.Wake = false;
    schedule.Hour = 3;
    schedule.Minute = 5;
    const dt::ScheduledJob daily = dt::JobForSchedule(schedule, dt::ProgramFolder());
    REQUIRE_FALSE(scheduler.Write(daily));
    const dt::ScheduledJobRead second = scheduler.Read();
    REQUIRE(second.Job);
    CheckKept(*second.Job, daily);
    CHECK(second.Job->WeekdayBits == 0);
    CHECK(second.Job->Flags == 0x2000);  // only while logged on, no longer waking

    CHECK_FALSE(scheduler.Remove());
    CHECK_FALSE(JobFileExists());
    CHECK_FALSE(scheduler.Read().Job);
    CHECK_FALSE(scheduler.Remove());  // nothing left to remove is no error
}

TEST_CASE("task scheduler 2.0: Wine's service registers the task's XML, gives back what it keeps, deletes it") {
    REQUIRE(StartSchedulerService());
    dt::TaskService2& service = dt::TaskService2Seam.Get();
    const std::string name = "Dusktender test";
    REQUIRE_FALSE(service.Delete(name));  // whatever an interrupted run left
    const dt::RegisteredTaskRead none = service.Read(name);
    CHECK_FALSE(none.Error);
    CHECK_FALSE(none.Xml);

    const dt::ScheduledJob job =
        dt::JobForSchedule(dttest::Weekly(22, 30, {1, 3, 5}, true), dt::ProgramFolder(), 600, 60);
    const std::string xml = dt::TaskXml(job, "2026-12-14");
    REQUIRE_FALSE(service.Register(name, xml));
    const dt::RegisteredTaskRead kept = service.Read(name);
    CHECK_FALSE(kept.Error);
    REQUIRE(kept.Xml);
    // Wine keeps the settings (its triggers, principal and action come back empty).
    const auto read = dt::JobOfTaskXml(*kept.Xml);
    REQUIRE(read);
    CHECK(read->MaxRunMilliseconds == job.MaxRunMilliseconds);
    CHECK((read->Flags & dt::kTaskFlagSystemRequired) != 0);

    // Its limit changed in place and registered again.
    const auto raised = dt::WithExecutionTimeLimit(*kept.Xml, dt::kNoMaxRunTime);
    REQUIRE(raised);
    REQUIRE_FALSE(service.Register(name, *raised));
    const dt::RegisteredTaskRead again = service.Read(name);
    REQUIRE(again.Xml);
    CHECK(dt::JobOfTaskXml(*again.Xml)->MaxRunMilliseconds == dt::kNoMaxRunTime);

    CHECK_FALSE(service.Delete(name));
    CHECK_FALSE(service.Read(name).Xml);
    CHECK_FALSE(service.Delete(name));  // nothing left to delete is no error
}
