// The command line: the program's own path and then anything the user or a
// scheduler typed. Input: the whole text after the program path.
#include "FuzzInput.h"

#include "app/CommandLineRules.h"
#include "platform/TextRules.h"
#include "tasks/ToolCommandLines.h"

using fuzz::EndsWith;
using fuzz::StartsWith;

namespace {

bool Holds(const std::string& text, const std::string& needle) { return text.find(needle) != std::string::npos; }

bool SameSteps(const dt::CommandLineResult& a, const dt::CommandLineResult& b) {
    if (a.Steps.size() != b.Steps.size()) return false;
    for (size_t i = 0; i < a.Steps.size(); ++i)
        if (a.Steps[i].LogText != b.Steps[i].LogText || a.Steps[i].WarningText != b.Steps[i].WarningText)
            return false;
    return true;
}

void CheckResult(const std::string& args, const dt::CommandLineResult& r) {
    const std::string upper = dt::ToUpperAscii(args);
    FUZZ_REQUIRE(r.SageNo >= 1 && r.SageNo <= 9);
    FUZZ_REQUIRE(!r.AutoRun || Holds(upper, "AUTORUN"));
    // Only a SAGE option can move the number off its default.
    if (r.SageNo != 9) FUZZ_REQUIRE(Holds(upper, "SAGE:" + std::to_string(r.SageNo)));

    // One step per piece between slashes that holds more than blanks, then the number.
    size_t pieces = 0;
    for (const std::string& piece : dt::SplitText(args, '/'))
        if (!dt::TrimBlanks(piece).empty()) ++pieces;
    FUZZ_REQUIRE(r.Steps.size() == pieces + 1);
    FUZZ_REQUIRE(r.Steps.back().LogText == "SAGENo.:" + std::to_string(r.SageNo));
    FUZZ_REQUIRE(r.Steps.back().WarningText.empty());
    for (const dt::CommandLineStep& step : r.Steps) {
        FUZZ_REQUIRE(!step.LogText.empty());
        // A warning comes only with the log line of an unknown option, and names the same option.
        const bool unknown = StartsWith(step.LogText, "不明なコマンド\"/");
        FUZZ_REQUIRE(unknown == !step.WarningText.empty());
        if (unknown) {
            const std::string head = "不明なコマンド\"/", tail = "\"を確認";
            FUZZ_REQUIRE(step.LogText.size() > head.size() + tail.size() && EndsWith(step.LogText, tail));
            const std::string piece = step.LogText.substr(head.size(), step.LogText.size() - head.size() - tail.size());
            FUZZ_REQUIRE(step.WarningText == "不明なコマンドです。\"/" + piece + "\"");
        }
    }

    // The number goes on to the 9x tools' options unchanged.
    FUZZ_REQUIRE(dt::DefragRunOptions(r.SageNo) == "/SAGERUN:" + std::string(1, char('0' + r.SageNo)) + " ");
    FUZZ_REQUIRE(dt::SageSetOptions(r.SageNo) == "/SAGESET:" + std::string(1, char('0' + r.SageNo)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string args(reinterpret_cast<const char*>(data), size);
    const dt::CommandLineResult r = dt::ParseCommandLineText(args);
    CheckResult(args, r);

    // An option added at the end is taken whatever came before it; the rest stays as it was.
    const int k = static_cast<int>(size % 9) + 1;
    const dt::CommandLineResult withSage = dt::ParseCommandLineText(args + "/sage:" + std::to_string(k));
    FUZZ_REQUIRE(withSage.SageNo == k);
    FUZZ_REQUIRE(withSage.AutoRun == r.AutoRun);
    FUZZ_REQUIRE(withSage.Steps.size() == r.Steps.size() + 1);
    const dt::CommandLineResult withAutoRun = dt::ParseCommandLineText(args + " /AutoRun ");
    FUZZ_REQUIRE(withAutoRun.AutoRun);
    FUZZ_REQUIRE(withAutoRun.SageNo == r.SageNo);
    FUZZ_REQUIRE(withAutoRun.Steps.size() == r.Steps.size() + 1);

    // The full command line as the system gives it: the program path, quoted
    // or not, is cut off and the options parse as typed.
    const std::string typed = args.substr(std::min(args.find_first_not_of(" \t"), args.size()));
    FUZZ_REQUIRE(dt::StripProgramPath("\"C:\\Program Files\\夜\\Dusktender.exe\" " + args) == typed);
    FUZZ_REQUIRE(dt::StripProgramPath("C:\\DT\\DUSKTE~1.EXE\t" + args) == typed);
    if (typed != args) FUZZ_REQUIRE(SameSteps(dt::ParseCommandLineText(typed), r));

    // Whatever the text, what is left after the path is a tail of it without leading blanks.
    const std::string stripped = dt::StripProgramPath(args);
    FUZZ_REQUIRE(stripped.size() <= args.size());
    FUZZ_REQUIRE(EndsWith(args, stripped));
    FUZZ_REQUIRE(stripped.empty() || (stripped[0] != ' ' && stripped[0] != '\t'));
    return 0;
}
