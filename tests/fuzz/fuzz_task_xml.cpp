// A registered task's XML, as the scheduler gives it back: ours, Wine's
// partial copy, or one changed by hand in the Task Scheduler. Input: the
// whole text.
#include "FuzzInput.h"

#include "app/TaskOptionRules.h"
#include "app/TaskXmlRules.h"

namespace {

// What a job keeps through the XML: whole seconds, and "none" as itself.
uint32_t Normalized(uint32_t ms) {
    if (ms == dt::kNoMaxRunTime || ms == 0) return dt::kNoMaxRunTime;
    const uint64_t rounded = (uint64_t{ms} + 999) / 1000 * 1000;
    return rounded < dt::kNoMaxRunTime ? static_cast<uint32_t>(rounded) : dt::kNoMaxRunTime - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const auto job = dt::JobOfTaskXml(xml);
    if (job) {
        FUZZ_REQUIRE(job->Hour >= 0 && job->Hour <= 99 && job->Minute >= 0 && job->Minute <= 99);
        FUZZ_REQUIRE(job->WeekdayBits <= 0x7F);
        FUZZ_REQUIRE(!job->Daily || job->WeekdayBits == 0);
        // Written again and read back: the same night.
        const std::string again = dt::TaskXml(*job, "2026-01-01");
        const auto reread = dt::JobOfTaskXml(again);
        FUZZ_REQUIRE(reread);
        FUZZ_REQUIRE(reread->Hour == job->Hour && reread->Minute == job->Minute);
        FUZZ_REQUIRE(reread->Daily == job->Daily && reread->WeekdayBits == job->WeekdayBits);
        FUZZ_REQUIRE(reread->Flags == (job->Flags | dt::kTaskFlagRunOnlyIfLoggedOn));
        FUZZ_REQUIRE(reread->MaxRunMilliseconds == Normalized(job->MaxRunMilliseconds));
        FUZZ_REQUIRE(reread->Parameters == job->Parameters && reread->WorkingFolder == job->WorkingFolder);
        // (A command in quotes within quotes loses a pair each time; any other stays.)
        if (job->Application.empty() || job->Application.front() != '"' || job->Application.back() != '"')
            FUZZ_REQUIRE(reread->Application == job->Application);

        // Its limit changed in place: only the limit moves.
        const uint32_t ms = size > 0 ? static_cast<uint32_t>(data[0]) * 3'600'001u : dt::kNoMaxRunTime;
        const auto changed = dt::WithExecutionTimeLimit(again, ms);
        FUZZ_REQUIRE(changed);
        dt::ScheduledJob expected = *reread;
        expected.MaxRunMilliseconds = Normalized(ms);
        FUZZ_REQUIRE(dt::JobOfTaskXml(*changed) == expected);

        // The elevated copy's option carries the same night.
        if (job->Hour <= 23 && job->Minute <= 59 && (job->Daily || job->WeekdayBits != 0)) {
            const auto command = dt::ParseTaskCommand(dt::RegisterTaskOption(*job));
            FUZZ_REQUIRE(command && command->Kind == dt::TaskCommandKind::Register);
            FUZZ_REQUIRE(command->Job.Hour == job->Hour && command->Job.Minute == job->Minute &&
                         command->Job.WeekdayBits == job->WeekdayBits && command->Job.Flags == job->Flags &&
                         command->Job.MaxRunMilliseconds == job->MaxRunMilliseconds);
        }
    }
    // Anything may be offered as a limit or as options; neither breaks.
    (void)dt::WithExecutionTimeLimit(xml, 60'000);
    if (const auto duration = dt::ParseTaskDuration(xml))
        FUZZ_REQUIRE(dt::ParseTaskDuration(dt::TaskDuration(*duration)) == Normalized(*duration));
    if (const auto command = dt::ParseTaskCommand(xml)) {
        if (command->Kind == dt::TaskCommandKind::Export) FUZZ_REQUIRE(command->File.find('"') == std::string::npos);
    }
    return 0;
}
