/*
 * Turns a run's progress and interruption into event-log events. NightEventTrail remembers whether
 * the run started and ended and which result kinds it has already reported, so a repeated report
 * adds nothing and End gives the closing event once per run.
 */
#include "app/NightEventRules.h"

namespace dt {

bool operator==(const NightLogEvent& a, const NightLogEvent& b) {
    return a.Id == b.Id && a.Type == b.Type && a.Strings == b.Strings;
}

std::vector<NightLogEvent> NightEventTrail::OnProgress(const RunProgress& progress) {
    std::vector<NightLogEvent> events;
    // A trail that never saw a start takes any first report as one.
    const bool starting = progress.Results.empty() && progress.Number == 0 && !progress.Over;
    if (starting || !started_) {
        // A new run (the same window runs many nights).
        *this = NightEventTrail{};
        started_ = true;
        events.push_back({EventRunStarted, NightEventType::Information, {std::to_string(progress.Total)}});
    }
    if (ended_) return events;
    // Only results past those already counted are taken: a report with 3 results after 2 were seen
    // adds one.
    for (size_t i = results_.size(); i < progress.Results.size(); ++i) {
        const TaskResult& result = progress.Results[i];
        results_.push_back(result.Kind);
        if (result.Kind == ResultKind::Normal) continue;
        events.push_back({EventTaskNotNormal, Failed(result.Kind) ? NightEventType::Error : NightEventType::Warning,
                          {result.Line}});
    }
    if (progress.Over)
        for (NightLogEvent& event : End("")) events.push_back(std::move(event));
    return events;
}

std::vector<NightLogEvent> NightEventTrail::OnInterrupted(Interruption why) {
    if (!started_) return {};
    return End(RunEventLine(RunEvent::Cut(why)));
}

std::vector<NightLogEvent> NightEventTrail::End(const std::string& cutShort) {
    if (ended_) return {};
    ended_ = true;
    // The end is Information only when the run was not cut and every result was Normal; a run with
    // no results that ends counts as all normal.
    bool allNormal = cutShort.empty();
    for (ResultKind kind : results_) allNormal = allNormal && kind == ResultKind::Normal;
    std::string text = TallyText(results_);
    if (!cutShort.empty()) text += "、" + cutShort;
    return {{EventRunEnded, allNormal ? NightEventType::Information : NightEventType::Warning, {text}}};
}

}  // namespace dt
