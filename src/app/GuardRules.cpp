/*
 * Writes and reads the guard's command-line options, a fixed prefix and six comma-separated
 * decimal numbers, and derives the guard's event name, look interval and log lines. GuardOptions
 * writes the fields in the order ParseGuardOptions reads them.
 */
#include "app/GuardRules.h"

#include <vector>

namespace dt {

namespace {

const char* const kGuardOption = "/GUARD:";

std::optional<uint64_t> Number(const std::string& text) {
    // Only plain digits are taken, with no sign or blank; an empty field or more than 20
    // characters gives nothing.
    if (text.empty() || text.size() > 20) return std::nullopt;
    uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t next = n * 10 + static_cast<uint64_t>(c - '0');
        if (next < n) return std::nullopt;
        n = next;
    }
    return n;
}

}  // namespace

std::string GuardOptions(const GuardPlan& plan) {
    return kGuardOption + std::to_string(plan.ProgramId) + "," + std::to_string(plan.Window) + "," +
           std::to_string(plan.Action) + "," + (plan.Force ? "1" : "0") + "," + std::to_string(plan.CountdownSeconds) +
           "," + std::to_string(plan.HangMs);
}

std::optional<GuardPlan> ParseGuardOptions(const std::string& args) {
    const std::string prefix = kGuardOption;
    if (args.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::vector<uint64_t> fields;
    size_t at = prefix.size();
    while (true) {
        const size_t comma = args.find(',', at);
        const auto field = Number(args.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (!field) return std::nullopt;
        fields.push_back(*field);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    // There must be exactly six fields. The pid fits in 32 bits, the action is 0 to 4, force is 0
    // or 1, the countdown is at most 3600 and the hang is 1 to 0xFFFFFFFE ms, while the window may
    // be any 64-bit number.
    if (fields.size() != 6 || fields[0] > 0xFFFFFFFFu || fields[2] > 4 || fields[3] > 1 || fields[4] > 3600 ||
        fields[5] == 0 || fields[5] > 0xFFFFFFFEu)
        return std::nullopt;
    GuardPlan plan;
    plan.ProgramId = static_cast<uint32_t>(fields[0]);
    plan.Window = fields[1];
    plan.Action = static_cast<int32_t>(fields[2]);
    plan.Force = fields[3] == 1;
    plan.CountdownSeconds = static_cast<int32_t>(fields[4]);
    plan.HangMs = static_cast<uint32_t>(fields[5]);
    return plan;
}

std::string GuardEventName(uint32_t programId) { return "Local\\Dusktender.NightGuard." + std::to_string(programId); }

uint32_t GuardLookIntervalMs(uint32_t hangMs) {
    const uint32_t tenth = hangMs / 10;
    // With hangMs 600,000 the look comes every 60,000 ms; 1,000 gives 100, which is raised to 200.
    return tenth < 200 ? 200 : tenth > 60'000 ? 60'000 : tenth;
}

const char* const GuardProgramEndedLine = "Dusktender が実行の途中で終了しました";

std::string GuardProgramHungLine(uint32_t hangMs) {
    // The limit is truncated to whole minutes: 90,000 ms shows 1.
    return "Dusktender が応答しなくなりました(" + std::to_string(hangMs / 60'000) + "分)";
}

}  // namespace dt
