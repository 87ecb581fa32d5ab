/*
 * Checks how a scheduled job becomes Task Scheduler XML and is read back. It covers exact output
 * against a golden file, round trips of generated jobs, reading tasks written by hand or by other
 * tools, and patching only the execution time limit in existing XML. It also covers the ISO 8601
 * durations used for run limits and the command-line options an elevated copy uses to register,
 * limit, remove or export the task.
 */
#include <doctest/doctest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/ScheduleRules.h"
#include "app/TaskOptionRules.h"
#include "app/TaskXmlRules.h"
#include "common/NightSchedules.h"

using dt::ScheduledJob;
using dttest::EveryDay;
using dttest::Weekly;

namespace {

// Reads the fixture byte for byte from the folder named by DT_LOGIC_FIXTURES; a missing file
// yields an empty string, which the golden test rejects before comparing.
std::string Fixture(const char* name) {
    std::ifstream file(std::string(DT_LOGIC_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A task as another tool or a hand may write it: only what it says is read.
std::string TaskWith(const std::string& inside) {
    // The root carries the scheduler's namespace, so a fragment reads like a registered task and
    // whatever it leaves out must read as the schema's default.
    return "<?xml version=\"1.0\"?>\n<Task xmlns=\"http://schemas.microsoft.com/windows/2004/02/mit/task\">" + inside +
           "</Task>";
}

}  // namespace

TEST_CASE("task XML: the night as the scheduler's task, against its golden file") {
    // A folder with a blank, an ampersand and Japanese: escaped where XML needs it, kept otherwise.
    const ScheduledJob job = dt::JobForSchedule(Weekly(22, 30, {1, 3, 5}, true), "C:\\Tools & Co\\夜間", 600, 60);
    const std::string golden = Fixture("night-task.xml");
    REQUIRE_FALSE(golden.empty());
    // The date is passed in rather than taken from the clock, so the comparison with the golden
    // file is repeatable.
    CHECK(dt::TaskXml(job, "2026-12-14") == golden);
}

TEST_CASE("task XML: what is registered reads back as the job it was made from") {
    const ScheduledJob jobs[] = {
        dt::JobForSchedule(EveryDay(3, 0), "C:\\Program Files\\Dusktender"),
        dt::JobForSchedule(Weekly(22, 30, {1, 3, 5}, true), "C:\\Tools & Co\\夜間", 600, 60),
        dt::JobForSchedule(Weekly(0, 5, {0, 6}), "D:\\<DT>", 1, 3600),
    };
    for (const ScheduledJob& job : jobs) {
        CAPTURE(job.Application);
        // The read job is compared field by field through ScheduledJob's equality, with a date
        // different from the golden test's.
        const auto read = dt::JobOfTaskXml(dt::TaskXml(job, "2027-01-31"));
        REQUIRE(read);
        CHECK(*read == job);
    }
}

TEST_CASE("task XML: a task written elsewhere reads as far as it says") {
    struct Case {
        const char* what;
        std::string xml;
        std::optional<ScheduledJob> job;
    };
    ScheduledJob bare;
    // 72 × 3,600,000 = 259,200,000 ms, what a task without ExecutionTimeLimit reads as.
    bare.MaxRunMilliseconds = 72 * 3'600'000;  // the schema's default
    ScheduledJob quoted = bare;
    // Blanks inside the quotes and around the arguments are trimmed, and &#32; becomes a blank.
    quoted.Application = "C:\\A B\\Dusktender.exe";
    quoted.Parameters = "/AUTORUN";
    ScheduledJob daily = bare;
    daily.Daily = true;
    daily.Hour = 4;
    daily.Minute = 15;
    // WakeToRun true sets this flag; the +09:00 offset is dropped and the written 04:15 is kept.
    daily.Flags = dt::kTaskFlagSystemRequired;
    daily.MaxRunMilliseconds = dt::kNoMaxRunTime;
    ScheduledJob weekly = bare;
    // Sunday is bit 0 and Saturday bit 6; the SundayX element sets nothing.
    weekly.WeekdayBits = 0x1 | 0x40;
    weekly.Hour = 23;
    weekly.Minute = 59;
    // P2DT1H30S is 172,800 + 3,600 + 30 seconds, or 176,430,000 ms.
    weekly.MaxRunMilliseconds = (2 * 86400 + 3600 + 30) * 1000u;
    const Case cases[] = {
        {"not a task", "<Other><Exec/></Other>", std::nullopt},
        {"cut short", "<Task><Settings>", std::nullopt},
        // What Wine keeps of a registered task: the settings, empty triggers, principal and action.
        {"empty parts", TaskWith("<Triggers/><Principals><Principal id=\"a\"/></Principals><Actions><Exec/></Actions>"), bare},
        {"a quoted command with blanks inside the quotes, entities", TaskWith("<Actions><Exec><Command>\" C:\\A&#32;B\\Dusktender.exe \"</Command>"
                                                "<Arguments> /AUTORUN </Arguments></Exec></Actions>"),
         quoted},
        {"daily with a zone, waking, no limit",
         TaskWith("<Triggers><CalendarTrigger><StartBoundary>2020-05-01T04:15:00+09:00</StartBoundary>"
                  "<ScheduleByDay><DaysInterval>1</DaysInterval></ScheduleByDay></CalendarTrigger></Triggers>"
                  "<Settings><WakeToRun>true</WakeToRun><ExecutionTimeLimit>PT0S</ExecutionTimeLimit></Settings>"),
         daily},
        {"weekly, days as empty elements, a limit in days",
         TaskWith("<Triggers><CalendarTrigger><StartBoundary>2020-05-01T23:59:00</StartBoundary><ScheduleByWeek>"
                  "<DaysOfWeek><Sunday/><Saturday></Saturday><SundayX/></DaysOfWeek></ScheduleByWeek>"
                  "</CalendarTrigger></Triggers><Settings><WakeToRun>false</WakeToRun>"
                  "<ExecutionTimeLimit>P2DT1H30S</ExecutionTimeLimit></Settings>"),
         weekly},
    };
    for (const Case& c : cases) {
        const std::string what = c.what;
        CAPTURE(what);
        CHECK(dt::JobOfTaskXml(c.xml) == c.job);
    }
}

TEST_CASE("task XML: the maximum run time changed in place, the rest as it was") {
    const ScheduledJob job = dt::JobForSchedule(Weekly(22, 30, {1, 3, 5}, true), "C:\\DT", 60, 60);
    const std::string xml = dt::TaskXml(job, "2026-12-14");
    // The limit is patched into the text, so the checks below need both the job read back and the
    // whole text to equal a fresh build with the new limit.
    const auto raised = dt::WithExecutionTimeLimit(xml, dt::ScheduledMaxRunMilliseconds(240, 60));
    REQUIRE(raised);
    ScheduledJob expected = job;
    expected.MaxRunMilliseconds = dt::ScheduledMaxRunMilliseconds(240, 60);
    CHECK(dt::JobOfTaskXml(*raised) == expected);
    CHECK(*raised == dt::TaskXml(expected, "2026-12-14"));

    struct Case {
        const char* what;
        std::string settings;
        std::optional<std::string> changed;
    };
    // With no such element, one is inserted before </Settings> with two-space indents and CRLF. An
    // empty element is filled in, and a name that only starts alike is not taken for it. With no
    // Settings at all there is nothing to patch.
    const Case cases[] = {
        {"none yet", "<Settings><Enabled>true</Enabled></Settings>",
         "<Settings><Enabled>true</Enabled>  <ExecutionTimeLimit>PT1H</ExecutionTimeLimit>\r\n  </Settings>"},
        {"an empty element", "<Settings><ExecutionTimeLimit/></Settings>",
         "<Settings><ExecutionTimeLimit>PT1H</ExecutionTimeLimit></Settings>"},
        {"another element's name ends alike", "<Settings><ExecutionTimeLimitX>1</ExecutionTimeLimitX></Settings>",
         "<Settings><ExecutionTimeLimitX>1</ExecutionTimeLimitX>  <ExecutionTimeLimit>PT1H</ExecutionTimeLimit>\r\n  "
         "</Settings>"},
        {"no settings", "<Triggers/>", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string what = c.what;
        CAPTURE(what);
        const auto changed = dt::WithExecutionTimeLimit(TaskWith(c.settings), 3'600'000);
        CHECK(changed == (c.changed ? std::optional<std::string>(TaskWith(*c.changed)) : std::nullopt));
    }
}

TEST_CASE("task XML: run times as the schema's durations, and back; the trigger's day") {
    CHECK(dt::TaskDate({2026, 1, 5, 23, 59, 59}) == "2026-01-05");
    // Milliseconds round up to whole seconds: 1 ms gives PT1S, and 3,661,500 ms, which is 1 h 1
    // min 1.5 s, gives PT1H1M2S. Zero parts are left out.
    const struct {
        uint32_t ms;
        const char* text;
    } cases[] = {
        {dt::kNoMaxRunTime, "PT0S"}, {1, "PT1S"},          {60'000, "PT1M"},
        {3'600'000, "PT1H"},         {37'980'000, "PT10H33M"}, {3'661'500, "PT1H1M2S"},
    };
    for (const auto& c : cases) {
        CAPTURE(c.text);
        CHECK(dt::TaskDuration(c.ms) == c.text);
    }
    // 37,980,000 ms is 10 × 3,600,000 plus 33 × 60,000; P3D is 3 × 86,400,000.
    CHECK(dt::ParseTaskDuration("PT10H33M") == 37'980'000u);
    CHECK(dt::ParseTaskDuration("P3D") == 259'200'000u);
    CHECK(dt::ParseTaskDuration("PT0S") == dt::kNoMaxRunTime);
    // A value too large to hold is clamped just below kNoMaxRunTime, so it stays a limit, while
    // PT0S means none.
    CHECK(dt::ParseTaskDuration("P99999999D") == dt::kNoMaxRunTime - 1);  // longer than the job can say
    // Refused: no P or no time part, units in the wrong part, a number without unit or unit
    // without number, a sign, and a bare trailing T.
    for (const char* bad : {"", "P", "PT", "T1H", "P1H", "PT1D", "PT1", "PTH", "PT1H1", "1H", "PT-1S", "P1DT"}) {
        CAPTURE(bad);
        CHECK_FALSE(dt::ParseTaskDuration(bad));
    }
}

TEST_CASE("task options: the elevated copy's options carry the job, and /EXPORTTASK its file") {
    for (const ScheduledJob& job : {dt::JobForSchedule(EveryDay(3, 0), "C:\\DT"),
                                    dt::JobForSchedule(Weekly(23, 59, {0, 6}, true), "C:\\DT", 600, 3600)}) {
        // Each job goes through its option text and back; only the paths are lost.
        const auto command = dt::ParseTaskCommand(dt::RegisterTaskOption(job));
        REQUIRE(command);
        CHECK(command->Kind == dt::TaskCommandKind::Register);
        ScheduledJob expected = job;  // the elevated copy puts in its own paths
        expected.Application = expected.Parameters = expected.WorkingFolder = "";
        CHECK(command->Job == expected);
    }
    const auto limit = dt::ParseTaskCommand(dt::TaskLimitOption(37'980'000));
    REQUIRE(limit);
    CHECK(limit->Kind == dt::TaskCommandKind::SetLimit);
    CHECK(limit->MaxRunMilliseconds == 37'980'000u);
    CHECK(dt::ParseTaskCommand(dt::RemoveTaskOption())->Kind == dt::TaskCommandKind::Remove);

    // The export option must be the whole first word, in any case. Its file may be quoted and
    // padded with blanks, and no file or an unbalanced quote leaves File empty. Other text gives
    // no command. A known option with bad fields gives Invalid: a first field of 0 or 128, a
    // second of 24, only four fields, a limit past 32 bits or empty, or words after /REMOVETASK.
    const struct {
        const char* args;
        std::optional<dt::TaskCommandKind> kind;
        const char* file;
    } cases[] = {
        {"/EXPORTTASK C:\\out\\night.xml", dt::TaskCommandKind::Export, "C:\\out\\night.xml"},
        {"  /exporttask \"C:\\My Tasks\\夜.xml\" ", dt::TaskCommandKind::Export, "C:\\My Tasks\\夜.xml"},
        {"/EXPORTTASK", dt::TaskCommandKind::Export, ""},
        {"/EXPORTTASK a\"b", dt::TaskCommandKind::Export, ""},
        {"/EXPORTTASKS x", std::nullopt, ""},
        {"/AUTORUN /EXPORTTASK x", std::nullopt, ""},
        {"/AUTORUN", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"/REGISTERTASK:0,3,0,8192,0", dt::TaskCommandKind::Invalid, ""},  // no day
        {"/REGISTERTASK:D,24,0,8192,0", dt::TaskCommandKind::Invalid, ""},
        {"/REGISTERTASK:128,3,0,8192,0", dt::TaskCommandKind::Invalid, ""},
        {"/REGISTERTASK:D,3,0,8192", dt::TaskCommandKind::Invalid, ""},
        {"/TASKLIMIT:4294967296", dt::TaskCommandKind::Invalid, ""},
        {"/TASKLIMIT:", dt::TaskCommandKind::Invalid, ""},
        {"/REMOVETASK now", dt::TaskCommandKind::Invalid, ""},
    };
    for (const auto& c : cases) {
        CAPTURE(c.args);
        const auto command = dt::ParseTaskCommand(c.args);
        // REQUIRE ends the case when presence differs, so Kind and File are compared only when
        // both expect a command.
        REQUIRE(command.has_value() == c.kind.has_value());
        if (!command) continue;
        CHECK(command->Kind == *c.kind);
        CHECK(command->File == c.file);
    }
}
