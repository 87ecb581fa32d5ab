// The snap-in defragmenter's text rules: the chosen-drives text of the task,
// the rows of the tool's drive list and the texts of its dialogs, all from
// outside the program. Input: a control line (the drive index as two bytes,
// a wanted letter), the chosen-drives text, a row text, then the rest as a
// dialog's text (also a stored wait limit).
#include "FuzzInput.h"

#include "platform/ValueText.h"
#include "mmcdefrag/DefragMMCRules.h"

using fuzz::ByteAt;
using fuzz::EndsWith;
using fuzz::StartsWith;

namespace {

// The tool's questions in the order they are tested, as the tool shows them.
const char* const kQuestions[] = {
    "一度に最適化できるボリュームは 1 つだけです。現在行われている最適化を停止して現在のボリュームで再実行しますか?",
    "このバージョンのディスク デフラグ ツールは複数のインスタンスを起動することはできません。",
    ("ディスク デフラグ ツールを実行する前に、使用可能な空き領域を増やすために、いくつかのファイルを削除するか、"
     "またはほかのディスクまたは記憶装置にファイルを移動する必要があります。"),
};

// Characters as the rules count them: every byte but a UTF-8 continuation byte.
int Characters(const std::string& text) {
    int n = 0;
    for (unsigned char byte : text) n += (byte & 0xC0) != 0x80;
    return n;
}

void CheckLetterSearch(const std::string& chosen, int16_t from) {
    const dt::LetterSearch search = dt::SearchNextLetter(chosen, from);
    const int start = from < 0 ? 0 : from;
    const auto chosenAt = [&](int i) { return static_cast<size_t>(i) < chosen.size() && chosen[i] == '1'; };
    if (start > 25) {
        FUZZ_REQUIRE(!search.Found && search.Lines.empty() && search.DriveIndex >= 26);
        return;
    }
    if (search.Found) {
        FUZZ_REQUIRE(search.DriveIndex >= start && search.DriveIndex <= 25 && chosenAt(search.DriveIndex));
    } else {
        FUZZ_REQUIRE(search.DriveIndex == 26);
    }
    // One line per letter looked at, each naming its letter; only the last may be chosen.
    const int looked = (search.Found ? search.DriveIndex + 1 : 26) - start;
    FUZZ_REQUIRE(static_cast<int>(search.Lines.size()) == looked);
    for (int k = 0; k < looked; ++k) {
        const int index = start + k;
        const std::string& line = search.Lines[static_cast<size_t>(k)];
        FUZZ_REQUIRE(line[0] == 'A' + index);
        FUZZ_REQUIRE(EndsWith(line, chosenAt(index) ? "する" : "しない") && chosenAt(index) == !EndsWith(line, "しない"));
        if (k + 1 < looked) FUZZ_REQUIRE(!chosenAt(index));
    }
}

void CheckRow(const std::string& row, char wanted) {
    const size_t colon = row.rfind(':');
    const int position = dt::LastColonPos(row);
    const std::string letter = dt::RowDriveLetter(row);
    if (colon == std::string::npos) {
        FUZZ_REQUIRE(position == 0 && letter.empty());
    } else {
        FUZZ_REQUIRE(position == Characters(row.substr(0, colon)) + 1);
        // The letter is the one character just before the colon.
        FUZZ_REQUIRE(letter.size() <= colon && row.compare(colon - letter.size(), letter.size(), letter) == 0);
        FUZZ_REQUIRE(colon == 0 ? letter.empty() : !letter.empty());
    }
    if (dt::SameDriveLetter(letter, wanted)) FUZZ_REQUIRE(letter.size() == 1 && (letter[0] | 0x20) == (wanted | 0x20));
    // A row as the tool shows a drive names its letter, whatever its label holds.
    for (const char drive : {'C', 'd', 'Z'}) {
        const std::string shown = row + " (" + std::string(1, drive) + ":)";
        FUZZ_REQUIRE(dt::RowDriveLetter(shown) == std::string(1, drive));
        FUZZ_REQUIRE(dt::SameDriveLetter(dt::RowDriveLetter(shown), static_cast<char>(drive ^ 0x20)));
        FUZZ_REQUIRE(!dt::SameDriveLetter(dt::RowDriveLetter(shown), drive == 'Z' ? 'Y' : 'Z'));
        FUZZ_REQUIRE(dt::LastColonPos(shown) == Characters(row) + 4);
    }
}

void CheckAnswer(const std::string& text) {
    // The first question of the table that the text holds decides.
    int first = -1;
    for (int q = 0; q < 3 && first < 0; ++q)
        if (text.find(kQuestions[q]) != std::string::npos) first = q;
    const auto answer = dt::AnswerFor(text);
    FUZZ_REQUIRE(answer.has_value() == (first >= 0));
    if (answer) {
        FUZZ_REQUIRE(answer->Caption == dt::AnswerFor(kQuestions[first])->Caption);
        FUZZ_REQUIRE(answer->LogLine.find("\"" + answer->Caption + "\"") != std::string::npos);
    }
    // A question inside any other text is still answered.
    for (const char* question : kQuestions) {
        const auto inside = dt::AnswerFor(text + question + text);
        FUZZ_REQUIRE(inside.has_value());
    }
}

void CheckWaitLimit(const std::string& stored) {
    const uint32_t limit = dt::WaitLimitFromText(stored, 7200);
    FUZZ_REQUIRE(limit >= 1 && limit <= 2147483);
    int64_t value = 0;
    const bool good = dt::TryTextToInt(stored, 1, 2147483, value);
    FUZZ_REQUIRE(limit == (good ? static_cast<uint32_t>(value) : 7200u));
    FUZZ_REQUIRE(dt::WaitLimitFromText(std::to_string(limit), 1) == limit);
    FUZZ_REQUIRE(StartsWith(dt::WaitLimitLine(stored, limit), "待ち時間の上限(" + std::to_string(limit) + "秒)"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const std::string control = in.Field();
    const std::string chosen = in.Field(), row = in.Field(), text = in.Rest();
    const auto from = static_cast<int16_t>(ByteAt(control, 0) << 8 | ByteAt(control, 1));
    const char wanted = static_cast<char>(ByteAt(control, 2));

    CheckLetterSearch(chosen, from);
    CheckLetterSearch(chosen, static_cast<int16_t>(ByteAt(control, 1) % 30));
    CheckRow(row, wanted);
    CheckAnswer(text);
    CheckWaitLimit(text);
    CheckWaitLimit(row);

    const int done = static_cast<int>(ByteAt(control, 1) % 26) + 1;
    const dt::ThirdTickStep tick = dt::ThirdTickOutcome(done);
    FUZZ_REQUIRE(tick.Lines.size() == 3 && tick.End == (done == 26));
    FUZZ_REQUIRE(tick.Lines[0][0] == 'A' + done - 1);
    FUZZ_REQUIRE(tick.Lines[1] == "完了ドライブ数を確認(" + std::to_string(done) + "/25)");
    return 0;
}
