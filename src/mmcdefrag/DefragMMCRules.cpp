#include "mmcdefrag/DefragMMCRules.h"

#include "platform/ValueText.h"

namespace dt {

namespace {

// A UTF-8 lead byte or a single byte: where a character starts.
bool StartsCharacter(unsigned char byte) { return (byte & 0xC0) != 0x80; }

std::string IndexPrefix(const char* label, int row) { return std::string(label) + std::to_string(row) + ")："; }

struct TableRow {
    const char* Message;
    const char* Caption;
};

// The tool's own texts, character for character.
constexpr TableRow kAnswers[] = {
    {"一度に最適化できるボリュームは 1 "
     "つだけです。現在行われている最適化を停止して現在のボリュームで再実行しますか?",
     "いいえ(&N)"},
    {"このバージョンのディスク デフラグ ツールは複数のインスタンスを起動することはできません。", "OK"},
    {"ディスク デフラグ "
     "ツールを実行する前に、使用可能な空き領域を増やすために、いくつかのファイルを削除するか、またはほかのディスク"
     "または記憶装置にファイルを移動する必要があります。",
     "はい(&Y)"},
};

}  // namespace

const char* const kNoAnswerLine = "メッセージ条件該当無し";

LetterSearch SearchNextLetter(const std::string& chosenDrives, int16_t driveIndex) {
    LetterSearch search;
    int index = driveIndex < 0 ? 0 : driveIndex;
    for (; index <= 25; ++index) {
        const bool chosen = static_cast<size_t>(index) < chosenDrives.size() && chosenDrives[index] == '1';
        search.Lines.push_back(std::string(1, DriveLetter(index)) + "ドライブ：デフラグ" + (chosen ? "する" : "しない"));
        if (chosen) {
            search.Found = true;
            break;
        }
    }
    search.DriveIndex = static_cast<int16_t>(index);
    return search;
}

int LastColonPos(const std::string& rowText) {
    int position = 0;
    int colon = 0;
    for (unsigned char byte : rowText) {
        if (!StartsCharacter(byte)) continue;
        ++position;
        if (byte == ':') colon = position;
    }
    return colon;
}

std::string RowDriveLetter(const std::string& rowText) {
    const size_t colon = rowText.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::string();
    size_t start = colon - 1;
    while (start > 0 && !StartsCharacter(static_cast<unsigned char>(rowText[start]))) --start;
    return rowText.substr(start, colon - start);
}

bool SameDriveLetter(const std::string& rowLetter, char wanted) {
    if (rowLetter.size() != 1) return false;
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return upper(rowLetter[0]) == upper(wanted);
}

std::string RowTextLine(int row, const std::string& rowText) {
    return IndexPrefix("リスト比較(Index:", row) + "Text = \"" + rowText + "\"";
}

std::string RowColonLine(int row, int colonPos) {
    return IndexPrefix("リスト比較(Index:", row) + "ColonPos = " + std::to_string(colonPos);
}

std::string RowCompareLine(int row, const std::string& rowLetter, char wanted, bool same) {
    return IndexPrefix("リスト比較(Index:", row) + rowLetter + " = " + std::string(1, wanted) + "：" +
           (same ? "True" : "False");
}

std::string RowSelectLine(int row) { return "リスト選択(Index:" + std::to_string(row) + ")"; }

std::string TimerStartLine(const std::string& label, unsigned intervalMs, uintptr_t id) {
    return label + std::to_string(intervalMs) + "ms Handle:" + std::to_string(id);
}

std::optional<DialogAnswer> AnswerFor(const std::string& staticText) {
    for (const TableRow& row : kAnswers) {
        if (staticText.find(row.Message) != std::string::npos)
            return DialogAnswer{row.Caption, std::string("メッセージ条件該当有り 押すボタン:\"") + row.Caption + "\""};
    }
    return std::nullopt;
}

FirstTickStep FirstTickOutcome(bool driveStarted, int driveIndex) {
    if (driveStarted) return FirstTickStep::DriveStarted;
    return driveIndex > 25 ? FirstTickStep::AllDone : FirstTickStep::TryAgain;
}

ThirdTickStep ThirdTickOutcome(int driveIndex) {
    ThirdTickStep step;
    // The selection has already counted past the drive it started.
    std::string drive(1, static_cast<char>('@' + driveIndex));
    step.Lines.push_back(drive.append("ドライブのデフラグの終了を確認"));
    step.Lines.push_back("完了ドライブ数を確認(" + std::to_string(driveIndex) + "/" +
                         std::to_string(kDefragSetCount) + ")");
    step.End = driveIndex > 25;
    step.Lines.push_back(step.End ? "設定数到達 デフラグを終了します" : "設定数未到達 次ドライブへ移動");
    return step;
}

uint32_t WaitLimitFromText(const std::string& stored, uint32_t fallback) {
    int64_t value = 0;
    if (!TryTextToInt(stored, 1, 0x7FFFFFFF / 1000, value)) return fallback;
    return static_cast<uint32_t>(value);
}

std::string WaitLimitLine(const std::string& what, uint32_t seconds) {
    return "待ち時間の上限(" + std::to_string(seconds) + "秒)を超えました：" + what;
}

std::string NoAnswerLine(const std::string& step) {
    return WaitLimitLine("デフラグの応答待ち(" + step + ")", kToolAnswerSeconds);
}

uint32_t TaskTimeLimitMs(int minutes) {
    if (minutes <= 0) return kNoTimeLimit;
    constexpr int64_t kLongest = 0x7FFFFFFF;  // ms: the tick counter's differences stay exact
    const int64_t ms = static_cast<int64_t>(minutes) * 60000;
    return static_cast<uint32_t>(ms < kLongest ? ms : kLongest);
}

std::string TaskTimeLimitLine(int minutes, const std::string& commandLine) {
    return "時間制限(" + std::to_string(minutes) + "分)を超えたため終了します:" + commandLine;
}

TaskOutcome DefragOutcome(DefragStop stop, uint32_t exitCode) {
    switch (stop) {
    case DefragStop::Done: return {TaskOutcome::Success, 0};
    case DefragStop::ToolClosed: return {TaskOutcome::Cancelled, 0};
    case DefragStop::ToolEnded: return {TaskOutcome::ErrorExit, exitCode};
    case DefragStop::WaitLimit:
    case DefragStop::NoAnswer:
    case DefragStop::TaskTimeLimit: return {TaskOutcome::TimeLimit, 0};
    case DefragStop::None:
    case DefragStop::Fault: break;
    }
    return {TaskOutcome::Ended, 0};
}

bool EndsToolAtOnce(DefragStop stop) { return stop == DefragStop::NoAnswer || stop == DefragStop::TaskTimeLimit; }

const char* const kToolForcedEndLine = "デフラグを強制終了しました";
const char* const kToolNotEndedLine = "デフラグを終了できませんでした";
const char* const kAutomationFaultLine = "デフラグの自動操作で例外が発生しました";

}  // namespace dt
