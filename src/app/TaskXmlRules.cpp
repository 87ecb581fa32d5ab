#include "app/TaskXmlRules.h"

#include <cstdio>

namespace dt {

namespace {

const char* const kWeekdayElements[kDaysInWeek] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

void AppendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Unescaped(const std::string& text) {
    static const struct {
        const char* name;
        char c;
    } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t end = text[i] == '&' ? text.find(';', i) : std::string::npos;
        if (end == std::string::npos || end - i > 10) {
            out += text[i];
            continue;
        }
        const std::string name = text.substr(i + 1, end - i - 1);
        bool known = false;
        for (const auto& entity : kNamed)
            if (name == entity.name) {
                out += entity.c;
                known = true;
            }
        if (!known && name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits = name.substr(hex ? 2 : 1);
            unsigned long code = 0;
            bool valid = !digits.empty();
            for (const char d : digits) {
                const int value = d >= '0' && d <= '9'   ? d - '0'
                                  : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                                  : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                                : -1;
                if (value < 0 || code > 0x10FFFF) valid = false;
                else code = code * (hex ? 16 : 10) + static_cast<unsigned long>(value);
            }
            if (valid && code > 0 && code <= 0x10FFFF) {
                AppendUtf8(out, code);
                known = true;
            }
        }
        if (!known) {
            out += text[i];
            continue;
        }
        i = end;
    }
    return out;
}

// XML's white space around a value is no part of it.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Where an element named name begins in xml[from, to): its start tag, not a
// longer name's ("<Enabled" is not "<EnabledX").
size_t FindElement(const std::string& xml, const std::string& name, size_t from, size_t to) {
    const std::string open = "<" + name;
    for (size_t at = xml.find(open, from); at != std::string::npos && at < to; at = xml.find(open, at + 1)) {
        const size_t after = at + open.size();
        if (after < xml.size() && (xml[after] == '>' || xml[after] == '/' || xml[after] == ' ' ||
                                   xml[after] == '\t' || xml[after] == '\r' || xml[after] == '\n'))
            return at;
    }
    return std::string::npos;
}

// An element's content: [begin, end) between its tags; empty for <name/>.
struct Span {
    size_t begin = 0, end = 0;
};

std::optional<Span> ElementSpan(const std::string& xml, const std::string& name, Span within) {
    const size_t at = FindElement(xml, name, within.begin, within.end);
    if (at == std::string::npos) return std::nullopt;
    const size_t close = xml.find('>', at);
    if (close == std::string::npos || close >= within.end) return std::nullopt;
    if (xml[close - 1] == '/') return Span{close + 1, close + 1};
    const size_t endTag = xml.find("</" + name + ">", close);
    if (endTag == std::string::npos || endTag > within.end) return std::nullopt;
    return Span{close + 1, endTag};
}

std::optional<std::string> ElementText(const std::string& xml, const std::string& name, Span within) {
    const auto span = ElementSpan(xml, name, within);
    if (!span) return std::nullopt;
    return Trimmed(Unescaped(xml.substr(span->begin, span->end - span->begin)));
}

int TwoDigits(const std::string& text, size_t at) {
    if (at + 2 > text.size() || text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9')
        return -1;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

std::string TaskDuration(uint32_t maxRunMilliseconds) {
    if (maxRunMilliseconds == kNoMaxRunTime) return "PT0S";
    const uint64_t seconds = (uint64_t{maxRunMilliseconds} + 999) / 1000;
    std::string text = "PT";
    if (seconds >= 3600) text += std::to_string(seconds / 3600) + "H";
    if (seconds % 3600 >= 60) text += std::to_string(seconds % 3600 / 60) + "M";
    if (seconds % 60 != 0 || seconds == 0) text += std::to_string(seconds % 60) + "S";
    return text;
}

std::optional<uint32_t> ParseTaskDuration(const std::string& text) {
    if (text.size() < 3 || text[0] != 'P') return std::nullopt;
    uint64_t seconds = 0, number = 0;
    bool inTime = false, digits = false, any = false, anyTime = false;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            number = number * 10 + static_cast<uint64_t>(c - '0');
            if (number > 100'000'000) return std::nullopt;
            digits = true;
            continue;
        }
        if (c == 'T' && !inTime && !digits) {
            inTime = true;
            continue;
        }
        uint64_t unit = 0;
        if (!inTime && c == 'D') unit = 86400;
        else if (inTime && c == 'H') unit = 3600;
        else if (inTime && c == 'M') unit = 60;
        else if (inTime && c == 'S') unit = 1;
        if (unit == 0 || !digits) return std::nullopt;
        seconds += number * unit;
        anyTime = inTime;
        number = 0;
        digits = false;
        any = true;
    }
    if (digits || !any || (inTime && !anyTime)) return std::nullopt;
    if (seconds == 0) return kNoMaxRunTime;
    const uint64_t ms = seconds * 1000;
    return ms < kNoMaxRunTime ? static_cast<uint32_t>(ms) : kNoMaxRunTime - 1;
}

std::string TaskDate(const LocalTime& day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.Year, day.Month, day.Day);
    return text;
}

std::string TaskXml(const ScheduledJob& job, const std::string& startDate) {
    std::string schedule;
    if (job.Daily) {
        schedule =
            "      <ScheduleByDay>\r\n"
            "        <DaysInterval>1</DaysInterval>\r\n"
            "      </ScheduleByDay>\r\n";
    } else {
        schedule = "      <ScheduleByWeek>\r\n        <DaysOfWeek>\r\n";
        for (int day = 0; day < kDaysInWeek; ++day)
            if ((job.WeekdayBits >> day) & 1) schedule += std::string("          <") + kWeekdayElements[day] + " />\r\n";
        schedule +=
            "        </DaysOfWeek>\r\n"
            "        <WeeksInterval>1</WeeksInterval>\r\n"
            "      </ScheduleByWeek>\r\n";
    }
    const bool wake = (job.Flags & kTaskFlagSystemRequired) != 0;
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
               "<Task version=\"1.2\" xmlns=\"http://schemas.microsoft.com/windows/2004/02/mit/task\">\r\n"
               "  <RegistrationInfo>\r\n"
               "    <Author>Dusktender</Author>\r\n"
               "    <URI>\\") +
           Escaped(kScheduledJobName) +
           "</URI>\r\n"
           "  </RegistrationInfo>\r\n"
           "  <Triggers>\r\n"
           "    <CalendarTrigger>\r\n"
           "      <StartBoundary>" +
           Escaped(startDate) + "T" + TwoDigitText(job.Hour) + ":" + TwoDigitText(job.Minute) +
           ":00</StartBoundary>\r\n"
           "      <Enabled>true</Enabled>\r\n" +
           schedule +
           "    </CalendarTrigger>\r\n"
           "  </Triggers>\r\n"
           "  <Principals>\r\n"
           "    <Principal id=\"Author\">\r\n"
           "      <LogonType>InteractiveToken</LogonType>\r\n"
           "      <RunLevel>HighestAvailable</RunLevel>\r\n"
           "    </Principal>\r\n"
           "  </Principals>\r\n"
           "  <Settings>\r\n"
           "    <MultipleInstancesPolicy>IgnoreNew</MultipleInstancesPolicy>\r\n"
           "    <DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>\r\n"
           "    <StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>\r\n"
           "    <AllowHardTerminate>true</AllowHardTerminate>\r\n"
           "    <StartWhenAvailable>false</StartWhenAvailable>\r\n"
           "    <AllowStartOnDemand>true</AllowStartOnDemand>\r\n"
           "    <Enabled>true</Enabled>\r\n"
           "    <WakeToRun>" +
           (wake ? "true" : "false") +
           "</WakeToRun>\r\n"
           "    <ExecutionTimeLimit>" +
           TaskDuration(job.MaxRunMilliseconds) +
           "</ExecutionTimeLimit>\r\n"
           "    <Priority>5</Priority>\r\n"
           "  </Settings>\r\n"
           "  <Actions Context=\"Author\">\r\n"
           "    <Exec>\r\n"
           "      <Command>" +
           Escaped(job.Application) +
           "</Command>\r\n"
           "      <Arguments>" +
           Escaped(job.Parameters) +
           "</Arguments>\r\n"
           "      <WorkingDirectory>" +
           Escaped(job.WorkingFolder) +
           "</WorkingDirectory>\r\n"
           "    </Exec>\r\n"
           "  </Actions>\r\n"
           "</Task>\r\n";
}

std::optional<ScheduledJob> JobOfTaskXml(const std::string& xml) {
    const auto task = ElementSpan(xml, "Task", {0, xml.size()});
    if (!task) return std::nullopt;
    ScheduledJob job;
    if (const auto exec = ElementSpan(xml, "Exec", *task)) {
        std::string command = ElementText(xml, "Command", *exec).value_or("");
        // The scheduler takes a quoted command as well.
        if (command.size() >= 2 && command.front() == '"' && command.back() == '"')
            command = Trimmed(command.substr(1, command.size() - 2));
        job.Application = command;
        job.Parameters = ElementText(xml, "Arguments", *exec).value_or("");
        job.WorkingFolder = ElementText(xml, "WorkingDirectory", *exec).value_or("");
    }
    if (const auto trigger = ElementSpan(xml, "CalendarTrigger", *task)) {
        // "YYYY-MM-DDTHH:MM:SS", maybe with a zone after it.
        const std::string start = ElementText(xml, "StartBoundary", *trigger).value_or("");
        const size_t t = start.find('T');
        if (t != std::string::npos) {
            const int hour = TwoDigits(start, t + 1), minute = TwoDigits(start, t + 4);
            if (hour >= 0 && minute >= 0 && start.size() > t + 3 && start[t + 3] == ':') {
                job.Hour = hour;
                job.Minute = minute;
            }
        }
        if (ElementSpan(xml, "ScheduleByDay", *trigger)) {
            job.Daily = true;
        } else if (const auto days = ElementSpan(xml, "DaysOfWeek", *trigger)) {
            for (int day = 0; day < kDaysInWeek; ++day)
                if (FindElement(xml, kWeekdayElements[day], days->begin, days->end) != std::string::npos)
                    job.WeekdayBits |= static_cast<uint16_t>(1u << day);
        }
    }
    if (const auto principal = ElementSpan(xml, "Principal", *task))
        if (ElementText(xml, "LogonType", *principal).value_or("") == "InteractiveToken")
            job.Flags |= kTaskFlagRunOnlyIfLoggedOn;
    // The schema's default when the element is left out: three days.
    job.MaxRunMilliseconds = 72 * 3'600'000;
    if (const auto settings = ElementSpan(xml, "Settings", *task)) {
        if (ElementText(xml, "WakeToRun", *settings).value_or("") == "true") job.Flags |= kTaskFlagSystemRequired;
        if (const auto limit = ElementText(xml, "ExecutionTimeLimit", *settings))
            job.MaxRunMilliseconds = ParseTaskDuration(*limit).value_or(job.MaxRunMilliseconds);
    }
    return job;
}

std::optional<std::string> WithExecutionTimeLimit(const std::string& xml, uint32_t maxRunMilliseconds) {
    const auto settings = ElementSpan(xml, "Settings", {0, xml.size()});
    if (!settings) return std::nullopt;
    const std::string duration = TaskDuration(maxRunMilliseconds);
    if (const auto limit = ElementSpan(xml, "ExecutionTimeLimit", *settings)) {
        if (limit->begin == limit->end && xml[limit->begin - 2] == '/') {
            // <ExecutionTimeLimit/>: written out in full.
            const size_t at = FindElement(xml, "ExecutionTimeLimit", settings->begin, settings->end);
            return xml.substr(0, at) + "<ExecutionTimeLimit>" + duration + "</ExecutionTimeLimit>" +
                   xml.substr(limit->end);
        }
        return xml.substr(0, limit->begin) + duration + xml.substr(limit->end);
    }
    return xml.substr(0, settings->end) + "  <ExecutionTimeLimit>" + duration + "</ExecutionTimeLimit>\r\n  " +
           xml.substr(settings->end);
}

}  // namespace dt
