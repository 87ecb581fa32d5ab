#include "app/TaskOptionRules.h"

#include "platform/TextRules.h"

namespace dt {

namespace {

const char* const kExport = "/EXPORTTASK";
const char* const kRegister = "/REGISTERTASK:";
const char* const kLimit = "/TASKLIMIT:";
const char* const kRemove = "/REMOVETASK";

bool StartsWith(const std::string& upper, const std::string& head) { return upper.compare(0, head.size(), head) == 0; }

// A whole number of at most max, digits only.
std::optional<uint64_t> Number(const std::string& text, uint64_t max) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > max) return std::nullopt;
    return value;
}

std::optional<ScheduledJob> JobOfOption(const std::string& text) {
    const std::vector<std::string> parts = SplitText(text, ',');
    if (parts.size() != 5) return std::nullopt;
    ScheduledJob job;
    job.Daily = parts[0] == "D";
    const auto days = job.Daily ? std::optional<uint64_t>(0) : Number(parts[0], 0x7F);
    const auto hour = Number(parts[1], 23), minute = Number(parts[2], 59);
    const auto flags = Number(parts[3], 0xFFFFFFFF), maxRun = Number(parts[4], 0xFFFFFFFF);
    if (!days || (!job.Daily && *days == 0) || !hour || !minute || !flags || !maxRun) return std::nullopt;
    job.WeekdayBits = static_cast<uint16_t>(*days);
    job.Hour = static_cast<int>(*hour);
    job.Minute = static_cast<int>(*minute);
    job.Flags = static_cast<uint32_t>(*flags);
    job.MaxRunMilliseconds = static_cast<uint32_t>(*maxRun);
    return job;
}

}  // namespace

std::optional<TaskCommand> ParseTaskCommand(const std::string& args) {
    const std::string text = TrimBlanks(args);
    const std::string upper = ToUpperAscii(text);
    TaskCommand command;
    if (StartsWith(upper, kExport) && (upper.size() == 11 || upper[11] == ' ' || upper[11] == '\t')) {
        command.Kind = TaskCommandKind::Export;
        std::string file = TrimBlanks(text.substr(11));
        if (file.size() >= 2 && file.front() == '"' && file.back() == '"') file = file.substr(1, file.size() - 2);
        // A quote in the middle is no file name Windows takes.
        if (file.find('"') != std::string::npos) file.clear();
        command.File = file;
        return command;
    }
    if (StartsWith(upper, kRegister)) {
        if (const auto job = JobOfOption(text.substr(std::string(kRegister).size()))) {
            command.Kind = TaskCommandKind::Register;
            command.Job = *job;
        }
        return command;
    }
    if (StartsWith(upper, kLimit)) {
        if (const auto ms = Number(text.substr(std::string(kLimit).size()), 0xFFFFFFFF)) {
            command.Kind = TaskCommandKind::SetLimit;
            command.MaxRunMilliseconds = static_cast<uint32_t>(*ms);
        }
        return command;
    }
    if (StartsWith(upper, kRemove)) {
        if (upper == kRemove) command.Kind = TaskCommandKind::Remove;
        return command;
    }
    return std::nullopt;
}

std::string RegisterTaskOption(const ScheduledJob& job) {
    return kRegister + (job.Daily ? std::string("D") : std::to_string(job.WeekdayBits)) + "," +
           std::to_string(job.Hour) + "," + std::to_string(job.Minute) + "," + std::to_string(job.Flags) + "," +
           std::to_string(job.MaxRunMilliseconds);
}

std::string TaskLimitOption(uint32_t maxRunMilliseconds) { return kLimit + std::to_string(maxRunMilliseconds); }

std::string RemoveTaskOption() { return kRemove; }

}  // namespace dt
