// The schedule kept by the system's Task Scheduler through its first
// interfaces (ITaskScheduler, ITask, ITaskTrigger): there from Windows 2000
// to today's Windows, and the ones Wine's scheduler keeps weekly triggers
// with. ole32 is loaded at the first use, like the other occasional libraries.
#include "app/NightScheduler.h"

#include <windows.h>
#include <initguid.h>  // the scheduler's GUIDs defined here, not linked in
#include <mstask.h>

#include "platform/ComApartment.h"
#include "platform/SystemLibrary.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

constexpr HRESULT kJobNotFound = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
constexpr HRESULT kJobFileBusy = HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION);

// The scheduler's service opens a job file for a moment when it changes
// (to load it, to note its state): a call that meets the file open then is
// tried again a little later, as the scheduler's own clients do.
template <class Call>
HRESULT RetriedWhileBusy(Call call) {
    HRESULT hr = call();
    for (int tries = 1; hr == kJobFileBusy && tries < 10; ++tries) {
        Sleep(100);
        hr = call();
    }
    return hr;
}

// Text the scheduler handed out, freed through COM's allocator.
std::string TakeText(LPWSTR text) {
    static const auto freeMemory = SystemFunction<decltype(&CoTaskMemFree)>(L"ole32.dll", "CoTaskMemFree");
    std::string result = text ? Narrow(text) : std::string();
    if (text && freeMemory) freeMemory(text);
    return result;
}

// The scheduler, in the thread's apartment.
HRESULT OpenScheduler(const ComApartment& apartment, ComRef<ITaskScheduler>& scheduler) {
    return apartment.Create(CLSID_CTaskScheduler, IID_ITaskScheduler, ComOut<void>(scheduler));
}

const std::wstring& JobName() {
    static const std::wstring name = Widen(kScheduledJobName);
    return name;
}

// The program's job, opened from the scheduler; kJobNotFound when there is none.
HRESULT OpenJob(const ComApartment& apartment, ComRef<ITaskScheduler>& scheduler, ComRef<ITask>& task) {
    const HRESULT hr = OpenScheduler(apartment, scheduler);
    if (FAILED(hr)) return hr;
    return RetriedWhileBusy(
        [&] { return scheduler.get()->Activate(JobName().c_str(), IID_ITask, ComOut<IUnknown>(task)); });
}

HRESULT ReadJob(ITask& task, ScheduledJob& job) {
    LPWSTR text = nullptr;
    HRESULT hr = task.GetApplicationName(&text);
    if (FAILED(hr)) return hr;
    job.Application = TakeText(text);
    if (FAILED(hr = task.GetParameters(&text))) return hr;
    job.Parameters = TakeText(text);
    if (FAILED(hr = task.GetWorkingDirectory(&text))) return hr;
    job.WorkingFolder = TakeText(text);
    DWORD flags = 0, maxRun = 0;
    if (FAILED(hr = task.GetFlags(&flags)) || FAILED(hr = task.GetMaxRunTime(&maxRun))) return hr;
    job.Flags = flags;
    job.MaxRunMilliseconds = maxRun;
    WORD triggers = 0;
    if (FAILED(hr = task.GetTriggerCount(&triggers))) return hr;
    if (triggers == 0) return S_OK;  // a job without a time: shown with no day
    ComRef<ITaskTrigger> trigger;
    if (FAILED(hr = task.GetTrigger(0, trigger.put()))) return hr;
    TASK_TRIGGER data{};
    data.cbTriggerSize = sizeof data;
    if (FAILED(hr = trigger.get()->GetTrigger(&data))) return hr;
    job.Hour = data.wStartHour;
    job.Minute = data.wStartMinute;
    job.Daily = data.TriggerType == TASK_TIME_TRIGGER_DAILY;
    if (data.TriggerType == TASK_TIME_TRIGGER_WEEKLY) job.WeekdayBits = data.Type.Weekly.rgfDaysOfTheWeek;
    return S_OK;
}

HRESULT SetTrigger(ITask& task, const ScheduledJob& job) {
    WORD count = 0;
    HRESULT hr = task.GetTriggerCount(&count);
    if (FAILED(hr)) return hr;
    // One time only: whatever else was there goes.
    while (count > 0)
        if (FAILED(hr = task.DeleteTrigger(--count))) return hr;
    WORD index = 0;
    ComRef<ITaskTrigger> trigger;
    if (FAILED(hr = task.CreateTrigger(&index, trigger.put()))) return hr;
    SYSTEMTIME today{};
    GetLocalTime(&today);
    TASK_TRIGGER data{};
    data.cbTriggerSize = sizeof data;
    data.wBeginYear = today.wYear;
    data.wBeginMonth = today.wMonth;
    data.wBeginDay = today.wDay;
    data.wStartHour = static_cast<WORD>(job.Hour);
    data.wStartMinute = static_cast<WORD>(job.Minute);
    if (job.Daily) {
        data.TriggerType = TASK_TIME_TRIGGER_DAILY;
        data.Type.Daily.DaysInterval = 1;
    } else {
        data.TriggerType = TASK_TIME_TRIGGER_WEEKLY;
        data.Type.Weekly.WeeksInterval = 1;
        data.Type.Weekly.rgfDaysOfTheWeek = job.WeekdayBits;
    }
    return trigger.get()->SetTrigger(&data);
}

HRESULT WriteJob(ITask& task, const ScheduledJob& job) {
    HRESULT hr;
    if (FAILED(hr = task.SetApplicationName(Widen(job.Application).c_str())) ||
        FAILED(hr = task.SetParameters(Widen(job.Parameters).c_str())) ||
        FAILED(hr = task.SetWorkingDirectory(Widen(job.WorkingFolder).c_str())))
        return hr;
    // Runs as the user who set it up, only while that user is logged on: no
    // password is asked for or kept.
    wchar_t user[256] = L"";
    DWORD length = 256;
    if (!GetUserNameW(user, &length)) return HRESULT_FROM_WIN32(GetLastError());
    if (FAILED(hr = task.SetAccountInformation(user, nullptr)) || FAILED(hr = task.SetFlags(job.Flags)) ||
        FAILED(hr = task.SetMaxRunTime(job.MaxRunMilliseconds)))
        return hr;
    if (FAILED(hr = SetTrigger(task, job))) return hr;
    ComRef<IPersistFile> file;
    if (FAILED(hr = task.QueryInterface(IID_IPersistFile, ComOut<void>(file)))) return hr;
    return RetriedWhileBusy([&] { return file.get()->Save(nullptr, TRUE); });
}

class TaskSchedulerJobs : public NightScheduler {
public:
    ScheduledJobRead Read() override {
        ScheduledJobRead read;
        ComApartment apartment;
        ComRef<ITaskScheduler> scheduler;
        ComRef<ITask> task;
        HRESULT hr = OpenJob(apartment, scheduler, task);
        if (hr == kJobNotFound) return read;
        ScheduledJob job;
        if (SUCCEEDED(hr)) hr = ReadJob(*task.get(), job);
        if (FAILED(hr)) read.Error = static_cast<uint32_t>(hr);
        else read.Job = job;
        return read;
    }

    std::optional<uint32_t> Write(const ScheduledJob& job) override {
        ComApartment apartment;
        ComRef<ITaskScheduler> scheduler;
        ComRef<ITask> task;
        // The job there is gets changed in place, so that a failed change leaves it as it was.
        HRESULT hr = OpenJob(apartment, scheduler, task);
        if (hr == kJobNotFound)
            hr = scheduler.get()->NewWorkItem(JobName().c_str(), CLSID_CTask, IID_ITask, ComOut<IUnknown>(task));
        if (SUCCEEDED(hr)) hr = WriteJob(*task.get(), job);
        if (FAILED(hr)) return static_cast<uint32_t>(hr);
        return std::nullopt;
    }

    std::optional<uint32_t> Remove() override {
        ComApartment apartment;
        ComRef<ITaskScheduler> scheduler;
        HRESULT hr = OpenScheduler(apartment, scheduler);
        if (SUCCEEDED(hr)) hr = RetriedWhileBusy([&] { return scheduler.get()->Delete(JobName().c_str()); });
        if (FAILED(hr) && hr != kJobNotFound) return static_cast<uint32_t>(hr);
        return std::nullopt;
    }
};

// Vista (6.0) brought the second interface and UAC.
std::shared_ptr<NightScheduler> MakeNightScheduler() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 6)
        return MakeTaskService2Night(MakeTaskSchedulerJobs(), true);
    return MakeTaskSchedulerJobs();
}

}  // namespace

std::shared_ptr<NightScheduler> MakeTaskSchedulerJobs() { return std::make_shared<TaskSchedulerJobs>(); }

std::optional<uint32_t> NightScheduler::SetMaxRunTime(uint32_t maxRunMilliseconds) {
    const ScheduledJobRead held = Read();
    if (held.Error) return held.Error;
    if (!held.Job) return std::nullopt;
    ScheduledJob job = *held.Job;
    job.MaxRunMilliseconds = maxRunMilliseconds;
    return Write(job);
}

constinit Seam<NightScheduler> NightSchedulerSeam(MakeNightScheduler);

NightScheduler& Scheduler() { return NightSchedulerSeam.Get(); }

}  // namespace dt
