/*
 * Turns run events into log lines and back, using one pattern per kind whose {field} placeholders
 * are filled from the event when writing and matched against the text when reading. Writing splits
 * the pattern into literal and field pieces and joins them. Match tests a candidate kind by
 * rebuilding every known piece, and reads at most one unknown field from what lies between the
 * rebuilt prefix and suffix. RunEventReader offers each line only the kinds its current state
 * allows, moves the state in Next from the event found, and remembers the visited task's name for
 * the lines that follow.
 */
#include "app/RunEvents.h"

#include <array>
#include <vector>

#include "platform/ValueText.h"

namespace dt {

namespace {

// Each kind's line; a field in braces is the event's own: {name}, {flag}
// (True or False), {result} (the outcome and the task's time), {reason}.
struct EventWords {
    RunEventKind Kind;
    const char* Pattern;
};
// Looked up by a linear scan; PatternOf takes the first entry for a kind.
const std::array<EventWords, 13> kWords{{
    {RunEventKind::RunStarted, "実行"},
    {RunEventKind::ScreenSaverOption, "スクリーンセーバーの起動抑止オプション:{flag}"},
    {RunEventKind::TaskVisited, "{name}実行:{flag}"},
    {RunEventKind::CancelState, "キャンセル:{flag}"},
    {RunEventKind::TaskStarted, "{name}実行"},
    {RunEventKind::TaskEnded, "結果:{name}:{result}"},
    {RunEventKind::FinishVisited, "終了タスク実行:{flag}"},
    {RunEventKind::FinishStarted, "終了タスク実行"},
    {RunEventKind::AllTasksDone, "全タスク完了"},
    {RunEventKind::AutoEndOption, "自動終了オプション:{flag}"},
    {RunEventKind::ProgramEnding, "Dusktenderを終了します"},
    {RunEventKind::RunOver, "終了"},
    {RunEventKind::Interrupted, "実行が中断されました({reason})"},
}};

struct ReasonWords {
    Interruption Why;
    const char* Words;
};
// Also the reading table: a {reason} field matches only one of these three texts, and only
// exactly.
const std::array<ReasonWords, 3> kReasons{{
    {Interruption::WindowClosed, "ウィンドウが閉じられた"},
    {Interruption::LogOff, "ログオフ"},
    {Interruption::Shutdown, "Windowsの終了"},
}};

const char* PatternOf(RunEventKind kind) {
    for (const EventWords& words : kWords)
        if (words.Kind == kind) return words.Pattern;
    // A kind missing from the table gets an empty pattern, so its line is empty.
    return "";
}

// The pattern's pieces: literal text, and the fields in braces.
struct Piece {
    std::string Text;
    bool Field;
};
// Scans left to right for brace pairs: "結果:{name}:{result}" becomes the literal "結果:", the field
// {name}, the literal ":" and the field {result}. Every pattern in kWords closes its braces, which
// the search for '}' relies on.
std::vector<Piece> PiecesOf(const std::string& pattern) {
    std::vector<Piece> pieces;
    size_t at = 0;
    while (at < pattern.size()) {
        const size_t open = pattern.find('{', at);
        if (open == std::string::npos) break;
        const size_t close = pattern.find('}', open);
        if (open > at) pieces.push_back({pattern.substr(at, open - at), false});
        // The field piece keeps its braces, so FieldText and ReadField compare it against "{name}"
        // and the like.
        pieces.push_back({pattern.substr(open, close - open + 1), true});
        at = close + 1;
    }
    // Text after the last field, or the whole pattern when there are no braces, becomes the final
    // literal piece.
    if (at < pattern.size()) pieces.push_back({pattern.substr(at), false});
    return pieces;
}

std::string ReasonText(Interruption why) {
    for (const ReasonWords& reason : kReasons)
        if (reason.Why == why) return reason.Words;
    return "";
}

// "<outcome>(<m>分<s>秒)".
std::string ResultText(const TaskOutcome& outcome, uint64_t seconds) {
    // Minutes are not capped: 3725 seconds gives 62分5秒.
    return TaskOutcomeText(outcome) + "(" + std::to_string(seconds / 60) + "分" + std::to_string(seconds % 60) + "秒)";
}

std::optional<uint64_t> Digits(const std::string& text) {
    // At most 12 digits keeps n*10, and later m*60, within uint64_t; an empty part or any
    // non-digit rejects the whole result.
    if (text.empty() || text.size() > 12) return std::nullopt;
    uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    return n;
}

bool ReadResult(const std::string& text, RunEvent& event) {
    static const std::string minutes = "分", tail = "秒)";
    // The last '(' is taken, so parentheses inside the outcome text stay with it; the text must
    // end in 秒).
    const size_t open = text.rfind('(');
    if (open == std::string::npos || text.size() < open + tail.size() ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    // For "<outcome>(2分5秒)" the duration is "2分5秒": m is 2, s is 5, and Seconds becomes 125.
    const std::string duration = text.substr(open + 1, text.size() - tail.size() - open - 1);
    const size_t split = duration.find(minutes);
    if (split == std::string::npos) return false;
    const auto m = Digits(duration.substr(0, split));
    const auto s = Digits(duration.substr(split + minutes.size()));
    const auto outcome = ReadTaskOutcomeText(text.substr(0, open));
    // The event is changed only after all three parts read back, so a rejected line leaves it
    // untouched.
    if (!m || !s || !outcome) return false;
    event.Outcome = *outcome;
    event.Seconds = *m * 60 + *s;
    return true;
}

// {flag} never reaches here, because Match always fills it in. An unknown reason or field gives
// false, so the candidate is rejected.
bool ReadField(const std::string& field, const std::string& text, RunEvent& event) {
    if (field == "{name}") {
        event.Name = text;
        return true;
    }
    if (field == "{result}") return ReadResult(text, event);
    if (field == "{reason}") {
        for (const ReasonWords& reason : kReasons)
            if (text == reason.Words) {
                event.Why = reason.Why;
                return true;
            }
    }
    return false;
}

// A field's text as the event writes it.
std::string FieldText(const std::string& field, const RunEvent& event) {
    if (field == "{name}") return event.Name;
    if (field == "{flag}") return BoolText(event.Flag);
    if (field == "{result}") return ResultText(event.Outcome, event.Seconds);
    // Any other field, {reason} among the patterns here, takes the reason's words.
    return ReasonText(event.Why);
}

// The line as an event of this kind, the name given when the run's order
// already tells whose line it must be. The fields known (the flag, tried
// both ways, and that name) are written in; what is left is at most one
// field, read from between the text around it.
std::optional<RunEvent> Match(RunEventKind kind, const std::string& text, const std::string* name = nullptr) {
    const std::vector<Piece> pieces = PiecesOf(PatternOf(kind));
    // False is tried first, then true. A pattern without {flag} stops after the first pass, since
    // both passes would rebuild the same text.
    for (const bool flag : {false, true}) {
        RunEvent event = RunEvent::Of(kind);
        event.Flag = flag;
        if (name) event.Name = *name;
        std::string before, after, free;
        bool hasFlag = false;
        for (const Piece& piece : pieces) {
            hasFlag = hasFlag || piece.Text == "{flag}";
            // Literals, {flag}, and {name} when a name is given are rebuilt from the event; the
            // one remaining field is left to read from the line.
            const bool known = !piece.Field || piece.Text == "{flag}" || (name && piece.Text == "{name}");
            if (!known) {
                free = piece.Text;
                continue;
            }
            (free.empty() ? before : after) += piece.Field ? FieldText(piece.Text, event) : piece.Text;
        }
        if (!hasFlag && flag) break;
        if (free.empty()) {
            // With nothing free the line must equal the rebuilt text: "キャンセル:True" matches
            // CancelState only on the true pass.
            if (text == before) return event;
            continue;
        }
        // The prefix and suffix must fit without overlapping, and the middle goes to ReadField.
        // For TaskVisited, "Defrag実行:False" has an empty prefix and the suffix "実行:False" on the
        // false pass, leaving "Defrag" as the name.
        if (text.size() < before.size() + after.size() || text.compare(0, before.size(), before) != 0 ||
            text.compare(text.size() - after.size(), after.size(), after) != 0)
            continue;
        if (ReadField(free, text.substr(before.size(), text.size() - before.size() - after.size()), event))
            return event;
    }
    return std::nullopt;
}

}  // namespace

RunEvent RunEvent::Of(RunEventKind kind) {
    RunEvent event;
    event.Kind = kind;
    return event;
}

RunEvent RunEvent::Flagged(RunEventKind kind, bool flag) {
    RunEvent event = RunEvent::Of(kind);
    event.Flag = flag;
    return event;
}

RunEvent RunEvent::Task(RunEventKind kind, const std::string& name, bool flag) {
    RunEvent event = RunEvent::Of(kind);
    event.Name = name;
    event.Flag = flag;
    return event;
}

RunEvent RunEvent::Ended(const std::string& name, const TaskOutcome& outcome, uint64_t seconds) {
    RunEvent event = Of(RunEventKind::TaskEnded);
    event.Name = name;
    event.Outcome = outcome;
    event.Seconds = seconds;
    return event;
}

RunEvent RunEvent::Cut(Interruption why) {
    RunEvent event = Of(RunEventKind::Interrupted);
    event.Why = why;
    return event;
}

// The outcome is compared by its What and Code only.
bool operator==(const RunEvent& a, const RunEvent& b) {
    return a.Kind == b.Kind && a.Name == b.Name && a.Flag == b.Flag && a.Outcome.What == b.Outcome.What &&
           a.Outcome.Code == b.Outcome.Code && a.Seconds == b.Seconds && a.Why == b.Why;
}

// Writing needs no reader state. Each piece is copied or filled in, so a TaskEnded event with 125
// seconds ends in (2分5秒).
std::string RunEventLine(const RunEvent& event) {
    std::string line;
    for (const Piece& piece : PiecesOf(PatternOf(event.Kind)))
        line += piece.Field ? FieldText(piece.Text, event) : piece.Text;
    return line;
}

// Only a recognised line moves the state; other lines, such as tool output, leave it as it was.
std::optional<RunEvent> RunEventReader::Next(const std::string& text) {
    const auto event = Read(text);
    if (!event) return std::nullopt;
    switch (event->Kind) {
    case RunEventKind::RunStarted: state_ = State::Opening; break;
    // The screen-saver line comes twice: right after 実行 it opens the tasks, and anywhere later it
    // begins the closing lines.
    case RunEventKind::ScreenSaverOption: state_ = state_ == State::Opening ? State::Tasks : State::Closing; break;
    case RunEventKind::TaskVisited:
        state_ = State::Visited;
        task_ = event->Name;
        break;
    case RunEventKind::CancelState:
        // The cancel line changes the state only in these two states; in Closed, where Read also
        // offers it, the state stays Closed.
        if (state_ == State::Visited) state_ = State::AfterCancel;
        if (state_ == State::FinishVisited) state_ = State::Finishing;
        break;
    case RunEventKind::TaskStarted: state_ = State::Running; break;
    case RunEventKind::TaskEnded: state_ = State::Tasks; break;
    case RunEventKind::FinishVisited: state_ = State::FinishVisited; break;
    case RunEventKind::AllTasksDone: state_ = State::Closed; break;
    case RunEventKind::ProgramEnding:
    // Both return to Idle, where only a new 実行 is read.
    case RunEventKind::RunOver: state_ = State::Idle; break;
    case RunEventKind::FinishStarted:
    case RunEventKind::AutoEndOption:
    case RunEventKind::Interrupted: break;
    }
    return event;
}

std::optional<RunEvent> RunEventReader::Read(const std::string& text) {
    using K = RunEventKind;
    // Said whenever the run is cut short, inside a task too (its wait keeps
    // the window answering).
    if (state_ != State::Idle)
        if (auto cut = Match(K::Interrupted, text)) return cut;
    // Each state offers only the kinds that can follow it, and the order of tries decides between
    // patterns that could both fit the line.
    switch (state_) {
    case State::Idle: return Match(K::RunStarted, text);
    case State::Opening:
        // A run left by a fault before its tasks is followed by the next one.
        if (auto started = Match(K::RunStarted, text)) return started;
        if (auto option = Match(K::ScreenSaverOption, text)) return option;
        return Match(K::TaskVisited, text);
    case State::Tasks:
        if (auto closing = Match(K::ScreenSaverOption, text)) return closing;
        return Match(K::TaskVisited, text);
    case State::Visited: return Match(K::CancelState, text);
    case State::AfterCancel:
        // The task runs, or its result comes at once (not started), or it
        // was not ticked and the next task's or the closing lines follow.
        if (auto started = Match(K::TaskStarted, text, &task_)) return started;
        if (auto ended = Match(K::TaskEnded, text, &task_)) return ended;
        if (auto closing = Match(K::ScreenSaverOption, text)) return closing;
        return Match(K::TaskVisited, text);
    // Inside a running task only its own result is accepted, apart from the interruption checked
    // above, so lines the tool prints are passed over.
    case State::Running: return Match(K::TaskEnded, text, &task_);
    case State::Closing: return Match(K::FinishVisited, text);
    case State::FinishVisited: return Match(K::CancelState, text);
    case State::Finishing:
        if (auto started = Match(K::FinishStarted, text)) return started;
        return Match(K::AllTasksDone, text);
    case State::Closed:
        // After 全タスク完了, any of these closing kinds may follow, and a new 実行 begins the next run.
        for (K kind : {K::AutoEndOption, K::CancelState, K::ProgramEnding, K::RunOver, K::RunStarted})
            if (auto event = Match(kind, text)) return event;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace dt
