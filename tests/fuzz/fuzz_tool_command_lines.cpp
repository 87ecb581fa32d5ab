// The built-in tasks' tools: their command lines are built from stored
// settings (ScanDisk's mode, the antivirus scanner's path choice, its folder
// box and further options), folders found on the machine, and window titles
// of consoles. Input: a control line (mode, path choice, flags, where to put
// CHKDSK.EXE in a title), then the program path, the folder box text, the
// further options, a browsed folder, a window title and a window class.
#include "FuzzInput.h"

#include <algorithm>

#include "app/CommandLineRules.h"
#include "platform/TextRules.h"
#include "tasks/ToolCommandLines.h"

using fuzz::ByteAt;
using fuzz::EndsWith;
using fuzz::StartsWith;

namespace {

bool ContainsIgnoringCase(const std::string& text, const std::string& needle) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    for (const std::string& w : dt::SplitText(text, ' ')) words.push_back(w);
    return words;
}

// The antivirus scanner's arguments as a command line splits them: blanks
// separate them except between double quotes, which are dropped.
std::vector<std::string> Arguments(const std::string& text) {
    std::vector<std::string> args;
    std::string current;
    bool quoted = false, any = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any) args.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) args.push_back(current);
    return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const std::string control = in.Field();
    const std::string program = in.Field(), pathText = in.Field(), options = in.Field(), folder = in.Field(),
                      title = in.Field(), className = in.Rest();
    // Any number a hand-edited section may hold, around the known ones.
    const int16_t mode = static_cast<int16_t>(static_cast<int>(ByteAt(control, 0)) - 3);
    const int16_t path = static_cast<int16_t>(static_cast<int>(ByteAt(control, 1)) - 3);
    const unsigned flags = ByteAt(control, 2);
    const int16_t sageNo = static_cast<int16_t>(ByteAt(control, 3) % 9 + 1);

    // A program path (never a quotation mark or a tab in one) comes back out
    // of its command line whole, the options after it exactly as given.
    if (!program.empty() && program.find_first_of("\"\t") == std::string::npos) {
        const std::string commandLine = dt::ToolCommandLine(program, options);
        const std::string rest = options.substr(std::min(options.find_first_not_of(" \t"), options.size()));
        FUZZ_REQUIRE(dt::StripProgramPath(commandLine) == rest);
        const std::string first = dt::ProgramForCommandLine(program);
        FUZZ_REQUIRE(first == program || first == "\"" + program + "\"");
        FUZZ_REQUIRE(StartsWith(commandLine, first + " "));
        // Unquoted, the system would try the path cut at its first blank.
        if (program.find(' ') != std::string::npos) FUZZ_REQUIRE(first.front() == '"');
        FUZZ_REQUIRE(EndsWith(dt::ToolStartLogLine(commandLine), commandLine));
    }

    // ScanDisk: blank-separated words, none empty; /P only when repairing,
    // then /A for all hard disks or the drive list.
    dt::DriveSelection selection{};
    for (size_t i = 0; i < 26; ++i) selection[i] = i < pathText.size() && pathText[i] == '1';
    const std::string list = dt::ScandiskDriveList(selection, [](char l) { return l == 'E' ? 5u : 3u; });
    const bool autoRepair = flags & 1, allHdd = flags & 2;
    const std::string scandisk = dt::ScandiskOptions(mode, sageNo, autoRepair, allHdd, list);
    if (mode == 0) {
        FUZZ_REQUIRE(scandisk == "/SAGERUN:" + std::to_string(sageNo));
    } else if (mode == 1) {
        std::vector<std::string> expected{"/N"};
        if (autoRepair) expected.push_back("/P");
        if (allHdd) expected.push_back("/A");
        else if (!list.empty()) expected.push_back(list);
        FUZZ_REQUIRE(Words(scandisk) == expected);
    } else {
        FUZZ_REQUIRE(scandisk.empty());
    }

    // CHKDSK's console: the class exactly, CHKDSK.EXE anywhere in the title in any case.
    const bool chkdskClass = className == "ConsoleWindowClass";
    FUZZ_REQUIRE(dt::IsChkdskConsole(className, title) == (chkdskClass && ContainsIgnoringCase(title, "CHKDSK.EXE")));
    std::string named = "chkdsk.exe";
    for (size_t i = 0; i < named.size(); ++i)
        if (ByteAt(control, 4 + i / 8) >> (i % 8) & 1) named[i] = dt::ToUpperAscii(std::string(1, named[i]))[0];
    const size_t at = std::min<size_t>(ByteAt(control, 6), title.size());
    const std::string withName = title.substr(0, at) + named + title.substr(at);
    FUZZ_REQUIRE(dt::IsChkdskConsole("ConsoleWindowClass", withName));
    FUZZ_REQUIRE(!dt::IsChkdskConsole("ConsoleWindowClass" + className.substr(0, 1) + " ", withName));

    // The antivirus scanner's folder box: browsed folders (never a quotation
    // mark in one) are added so that each is read back whole, after those
    // already there; with a folder in it, OK is no longer refused.
    if (folder.find('"') == std::string::npos) {
        const std::string once = dt::AppendQuotedFolder(pathText, folder);
        const std::string twice = dt::AppendQuotedFolder(once, folder + "\\sub");
        FUZZ_REQUIRE(StartsWith(once, pathText));
        if (std::count(pathText.begin(), pathText.end(), '"') % 2 == 0) {
            std::vector<std::string> expected = Arguments(pathText);
            expected.push_back(folder);
            expected.push_back(folder + "\\sub");
            FUZZ_REQUIRE(Arguments(twice) == expected);
        }
        FUZZ_REQUIRE(!dt::NortonSettingProblem(2, once));
    }
    const bool onlyBlanks = pathText.find_first_not_of(" \t") == std::string::npos;
    FUZZ_REQUIRE(dt::NortonSettingProblem(path, pathText).has_value() == (path == 2 && onlyBlanks));
    const std::string norton = dt::NortonOptions(path, pathText, options);
    FUZZ_REQUIRE(EndsWith(norton, " /NORESULTS " + options));
    if (path == 0) FUZZ_REQUIRE(StartsWith(norton, "/A /NORESULTS "));
    if (path == 1) FUZZ_REQUIRE(StartsWith(norton, "/L /NORESULTS "));
    if (path == 2) FUZZ_REQUIRE(StartsWith(norton, pathText + " /NORESULTS "));
    const std::string scanner = dt::NortonProgramPath(folder, flags & 4);
    FUZZ_REQUIRE(StartsWith(scanner, folder));
    FUZZ_REQUIRE(EndsWith(scanner, flags & 4 ? "\\NAVW32.exe" : "\\navwnt.exe"));
    FUZZ_REQUIRE(scanner.find("\\\\", folder.empty() ? 0 : folder.size() - 1) == std::string::npos);

    // The tool's outcome: nothing to log only for a program that ended with 0.
    dt::ProcessOutcome outcome;
    outcome.What = static_cast<dt::ProcessOutcome::State>((flags >> 3 & 3) % 3);
    outcome.ExitCode = flags & 0x20 ? ByteAt(control, 7) : 0;
    outcome.Error = ByteAt(control, 8);
    const auto outcomeLine = dt::ToolOutcomeLogLine(outcome, options);
    FUZZ_REQUIRE(outcomeLine.has_value() == !(outcome.What == dt::ProcessOutcome::Ended && outcome.ExitCode == 0));
    if (outcomeLine) FUZZ_REQUIRE(EndsWith(*outcomeLine, ":" + options));
    return 0;
}
