#pragma once
// What a run tells the system's event log (Application, source Dusktender):
// its start, each task that did not end normally, and its end with the
// morning's tally. The ids are the message table's (DusktenderEvents.mc),
// fixed once given: an administrator's filters and forwarding rules name
// them. No Windows calls.
#include <cstdint>
#include <string>
#include <vector>

#include "app/RunEvents.h"
#include "app/RunSequence.h"

namespace dt {

enum NightEventId : uint32_t {
    EventRunStarted = 1000,  // "%1" tasks to run
    EventTaskNotNormal = 1001,  // "%1": the task's result line
    EventRunEnded = 1002,  // "%1": the tally (and the interruption)
};

enum class NightEventType { Information, Warning, Error };

struct NightLogEvent {
    uint32_t Id = 0;
    NightEventType Type = NightEventType::Information;
    std::vector<std::string> Strings;
};
bool operator==(const NightLogEvent& a, const NightLogEvent& b);

// Follows a run through the progress it shows (RunProgress, as each task
// starts and ends) and its interruption, and gives the events each step
// adds: the start when the run shows its first progress, one event per new
// result that is not a normal end (an error for a failure, a warning for
// 中止), the end once, when the last task has ended or the run is cut short.
class NightEventTrail {
public:
    std::vector<NightLogEvent> OnProgress(const RunProgress& progress);
    std::vector<NightLogEvent> OnInterrupted(Interruption why);

private:
    std::vector<NightLogEvent> End(const std::string& cutShort);
    bool started_ = false;
    bool ended_ = false;
    std::vector<ResultKind> results_;
};

}  // namespace dt
