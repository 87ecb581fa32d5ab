#pragma once
// The run's events in the system's Application log, source Dusktender
// (NightEventRules decides them). Writing them never holds or fails the
// night: a log that refuses an event is left at that.
#include <memory>

#include "app/NightEventRules.h"
#include "platform/Seam.h"

namespace dt {

// Where the events go: the system's log, or a test's list.
class EventLogWriter {
public:
    virtual ~EventLogWriter() = default;
    virtual void Report(const NightLogEvent& event) = 0;
};
extern Seam<EventLogWriter> EventLogWriterSeam;

// The event source's name in the Application log.
extern const char* const EventSourceName;

// Follows one window's runs and writes their events as they come.
class NightEventLog {
public:
    void OnProgress(const RunProgress& progress) { Write(trail_.OnProgress(progress)); }
    void OnInterrupted(Interruption why) { Write(trail_.OnInterrupted(why)); }

private:
    static void Write(const std::vector<NightLogEvent>& events);
    NightEventTrail trail_;
};

// Registers the source (the key Application\Dusktender under
// HKLM\SYSTEM\CurrentControlSet\Services\EventLog: EventMessageFile this
// program, TypesSupported) so that Event Viewer finds the texts, when it
// is missing or names another file. Only an elevated program may write there; otherwise nothing is said.
void RegisterEventLogSource();

}  // namespace dt
