#include "app/ScheduleTaskCommand.h"

#include <windows.h>

#include <cstdio>

#include "app/MainSettings.h"
#include "app/TaskXmlRules.h"
#include "core/LocalClock.h"
#include "core/AppSettings.h"
#include "core/FleetSettings.h"
#include "platform/ProgramFolder.h"
#include "platform/SharedFile.h"
#include "platform/SystemErrorText.h"
#include "platform/TextConv.h"

namespace dt {

namespace {

constexpr uint32_t kInvalidOption = 0x80070057;  // E_INVALIDARG

// A GUI program has a standard error output only when its starter gave it
// one (a script's redirection): there the line goes, in the system's code page.
void SayOnStandardError(const std::string& text) {
    const std::string line = ToAnsi(text) + "\r\n";
    std::fputs(line.c_str(), stderr);
}

std::string CodeText(uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    return text;
}

// UTF-16 with its mark, as the scheduler's tools read it.
std::string Utf16Bytes(const std::string& utf8) {
    const std::wstring text = L"\xFEFF" + Widen(utf8);
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

int Export(const std::string& file) {
    if (file.empty()) {
        SayOnStandardError("/EXPORTTASK: 書き出すファイルを指定してください。");
        return ExportFileFailed;
    }
    const ExportedNight night = ScheduledNightXml(Scheduler());
    if (night.Error) {
        SayOnStandardError("スケジュールを読み込めませんでした。" + SystemErrorText(*night.Error) + " (" +
                           CodeText(*night.Error) + ")");
        return ExportSchedulerFailed;
    }
    if (!night.Xml) {
        SayOnStandardError("スケジュールが登録されていないため、書き出すタスクがありません。");
        return ExportNothingScheduled;
    }
    if (const uint32_t error = WriteFileInPlace(file, Utf16Bytes(*night.Xml))) {
        SayOnStandardError("ファイルに書き込めませんでした:" + file + " " + SystemErrorText(error));
        return ExportFileFailed;
    }
    return ExportWritten;
}

int ExitCodeOf(const std::optional<uint32_t>& error) { return error ? static_cast<int>(*error) : 0; }

}  // namespace

ExportedNight ScheduledNightXml(NightScheduler& scheduler) {
    ExportedNight night;
    const ScheduledJobRead held = scheduler.Read();
    if (held.Error) {
        night.Error = held.Error;
    } else if (held.Job) {
        // The task the schedule dialog registers for that night, with the limits set now.
        const ScheduledJob job = JobForSchedule(ScheduleOfJob(held.Job), ProgramFolder(), ReadRunTimeLimitMinutes(),
                                                MainSettings::Read().Finish.CountdownSeconds, ReadStartSpreadMinutes());
        night.Xml = TaskXml(job, TaskDate(LocalNow()));
    }
    return night;
}

int RunTaskCommand(const TaskCommand& command, NightScheduler& direct) {
    switch (command.Kind) {
        case TaskCommandKind::Export:
            return Export(command.File);
        case TaskCommandKind::Register: {
            // The program and folder of this copy: nothing else can be put in the task.
            const ScheduledJob paths = JobForSchedule(NightSchedule{}, ProgramFolder());
            ScheduledJob job = command.Job;
            job.Application = paths.Application;
            job.Parameters = paths.Parameters;
            job.WorkingFolder = paths.WorkingFolder;
            return ExitCodeOf(direct.Write(job));
        }
        case TaskCommandKind::SetLimit:
            return ExitCodeOf(direct.SetMaxRunTime(command.MaxRunMilliseconds));
        case TaskCommandKind::Remove:
            return ExitCodeOf(direct.Remove());
        case TaskCommandKind::Invalid:
            break;
    }
    return static_cast<int>(kInvalidOption);
}

int RunTaskCommand(const TaskCommand& command) {
    const auto direct = MakeTaskService2Night(MakeTaskSchedulerJobs(), false);
    return RunTaskCommand(command, *direct);
}

}  // namespace dt
