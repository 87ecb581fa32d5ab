// /SUMMARY's reading of a shared folder: a computer's record (any file
// named <computer>.log, written by anyone) and computers.txt. Input: the
// list's text on the first line (one name a line after splitting at '|'),
// then the record's text. Properties: one row for the record and one per
// other listed name, whatever their case; a row that is not the record's
// is 未実行; the record's row says 記録を読めません exactly when the record
// holds no run; the table begins with the mark and the header and ends its
// last row; /SUMMARY's folder, when it reads one, has no blanks around it.
#include <set>

#include "FuzzInput.h"

#include "app/RunRecordRules.h"
#include "app/SummaryRules.h"
#include "platform/TextRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    std::string list = input.Field();
    for (char& c : list)
        if (c == '|') c = '\n';
    const std::string record = input.Rest();
    const std::vector<std::string> listed = dt::ComputerListNames(list);
    const std::vector<dt::SummaryRow> rows =
        dt::SummaryRows({{"PC-REC", record}}, listed, dt::LocalTime{2026, 12, 14, 8, 0, 0});

    std::set<std::string> names{"PC-REC"};
    for (const std::string& name : listed) names.insert(dt::ToUpperAscii(name));
    FUZZ_REQUIRE(rows.size() == names.size());
    size_t recordRows = 0;
    for (const dt::SummaryRow& row : rows) {
        if (dt::ToUpperAscii(row.Computer) == "PC-REC") {
            ++recordRows;
            FUZZ_REQUIRE((row.Tally == "記録を読めません") == !dt::LastRunReport(record).has_value());
            continue;
        }
        FUZZ_REQUIRE(row.Tally == "未実行" && !row.AllNormal);
    }
    FUZZ_REQUIRE(recordRows == 1);
    const std::string csv = dt::SummaryCsv(rows);
    static const std::string head = "\xEF\xBB\xBFコンピューター,開始,終了,結果,最も悪い結果,正常に終了しなかったタスク\r\n";
    FUZZ_REQUIRE(csv.compare(0, head.size(), head) == 0);
    FUZZ_REQUIRE(csv.size() >= 2 && csv.compare(csv.size() - 2, 2, "\r\n") == 0);
    const int code = dt::SummaryExitCodeOf(rows);
    FUZZ_REQUIRE(code == dt::SummaryAllNormal || code == dt::SummarySomeNot);

    if (const auto folder = dt::ParseSummaryOption(list)) FUZZ_REQUIRE(*folder == dt::TrimBlanks(*folder));
    return 0;
}
