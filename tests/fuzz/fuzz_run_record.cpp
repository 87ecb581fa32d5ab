// The run's record read back at the next start (LastRun.log, which a crash
// or a power cut may leave cut anywhere, or anyone may edit). Input: the
// file's text. Properties: the line said names a stamped start and a line
// of the file; an interruption appended always ends the run (it is said
// wherever the run stands, inside a task too); the status line's
// report of the last run says it was not recorded to its end exactly when
// that line is said.
#include "FuzzInput.h"

#include "app/RunRecordRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto line = dt::UnfinishedRunLine(text);
    if (line) {
        static const std::string head = "前回の実行(";
        static const std::string middle = ")は最後まで記録されていません。最後の記録:";
        FUZZ_REQUIRE(line->compare(0, head.size(), head) == 0);
        FUZZ_REQUIRE(line->compare(head.size() + 19, middle.size(), middle) == 0);
        const std::string stamp = line->substr(head.size(), 19);
        FUZZ_REQUIRE(text.find(stamp + " 実行") != std::string::npos);
        const std::string last = line->substr(head.size() + 19 + middle.size());
        FUZZ_REQUIRE(text.find(last) != std::string::npos);
    }
    FUZZ_REQUIRE(!dt::UnfinishedRunLine(text + "\r\n2026/12/14 06:00:00 実行が中断されました(ログオフ)\r\n"));
    const auto report = dt::LastRunReport(text);
    FUZZ_REQUIRE(line.has_value() == (report && !report->End));
    if (report) {
        static const std::string head = "前回の実行 ", noEnd = ": 最後まで記録されていません";
        const std::string said = dt::RunReportText(*report);
        FUZZ_REQUIRE(said.compare(0, head.size(), head) == 0);
        const bool saysNoEnd = said.size() >= noEnd.size() && said.compare(said.size() - noEnd.size(), noEnd.size(), noEnd) == 0;
        FUZZ_REQUIRE(saysNoEnd == !report->End);
    }
    return 0;
}
