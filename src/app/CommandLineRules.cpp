#include "app/CommandLineRules.h"

#include "platform/TextRules.h"

namespace dt {

namespace {

bool IsSageOption(const std::string& piece) {
    return piece.size() == 6 && piece.compare(0, 5, "SAGE:") == 0 && piece[5] >= '0' &&
           piece[5] <= '9';
}

}  // namespace

CommandLineResult ParseCommandLineText(const std::string& args) {
    CommandLineResult result;
    short sage = 0;
    for (const std::string& raw : SplitText(args, '/')) {
        const std::string piece = ToUpperAscii(TrimBlanks(raw));
        if (IsSageOption(piece)) {
            result.Steps.push_back({"コマンド\"/SAGE\"を確認", ""});
            sage = static_cast<short>(piece[5] - '0');
        } else if (piece == "AUTORUN") {
            result.Steps.push_back({"コマンド\"/AUTORUN\"を確認", ""});
            result.AutoRun = true;
        } else if (!piece.empty()) {
            result.Steps.push_back({"不明なコマンド\"/" + piece + "\"を確認",
                                    "不明なコマンドです。\"/" + piece + "\""});
        }
    }
    result.SageNo = sage == 0 ? 9 : sage;
    result.Steps.push_back({"SAGENo.:" + std::to_string(result.SageNo), ""});
    return result;
}

std::string StripProgramPath(const std::string& commandLine) {
    size_t i = 0;
    while (i < commandLine.size() && (commandLine[i] == ' ' || commandLine[i] == '\t')) ++i;
    if (i < commandLine.size() && commandLine[i] == '"') {
        const size_t close = commandLine.find('"', i + 1);
        i = close == std::string::npos ? commandLine.size() : close + 1;
    } else {
        while (i < commandLine.size() && commandLine[i] != ' ' && commandLine[i] != '\t') ++i;
    }
    while (i < commandLine.size() && (commandLine[i] == ' ' || commandLine[i] == '\t')) ++i;
    return commandLine.substr(i);
}

std::string UnattendedWarningLine(const std::string& warningText) {
    return warningText + "(自動実行のため確認を求めず、そのまま続けます)";
}

}  // namespace dt
