#pragma once
// The night's guard: a process of its own (the program's executable with
// /GUARD) started with a run that has a finish action, which outlives the
// program. It knows the program's process and main window and the plan of
// the finish action; told nothing by the program's end, or seeing its window
// stop answering, it records why and carries the finish action out itself.
// No Windows calls.
#include <cstdint>
#include <optional>
#include <string>

namespace dt {

struct GuardPlan {
    uint32_t ProgramId = 0;
    uint64_t Window = 0;   // the program's main window, as a number
    int32_t Action = 0;    // the finish action, as FinishChoice has it
    bool Force = false;
    int32_t CountdownSeconds = 0;
    uint32_t HangMs = 10 * 60 * 1000;  // the window unanswered this long is a hang

    bool operator==(const GuardPlan&) const = default;
};

// The guard's options: "/GUARD:<pid>,<window>,<action>,<force>,<countdown>,<hang ms>".
std::string GuardOptions(const GuardPlan& plan);
// The plan of a command line's options (the program's path removed) that
// are exactly the guard's; nothing for any other command line.
std::optional<GuardPlan> ParseGuardOptions(const std::string& args);

// The event the program sets once the run needs no guard any more (ended,
// cancelled, its finish action begun or stopped): named after its process.
std::string GuardEventName(uint32_t programId);

// How long the guard sleeps between looks at the window: a tenth of the
// hang's limit, within 0.2 s and a minute (it burns nothing meanwhile).
uint32_t GuardLookIntervalMs(uint32_t hangMs);

// "Dusktender が実行の途中で終了しました".
extern const char* const GuardProgramEndedLine;
// "Dusktender が応答しなくなりました(10分)": the hang's limit in whole minutes.
std::string GuardProgramHungLine(uint32_t hangMs);

}  // namespace dt
