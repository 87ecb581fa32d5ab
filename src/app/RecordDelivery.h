#pragma once
// The run's record handed to the administrator: with ReportFolder set, the
// record (LastRun.log) is copied to <folder>\<computer name>.log after each
// run. A run owes its record from its start (a night killed midway still
// owes it), until a copy has reached the folder; a folder that cannot be
// reached keeps it owed, with one line in the log, and the next start and
// the next run try again.
#include <string>

namespace dt {

// "実行の記録を報告フォルダーに置けません(次の起動時と実行後に再び試みます):<file>(<reason>)".
std::string RecordNotDeliveredLine(const std::string& file, const std::string& reason);
// "保留していた実行の記録を報告フォルダーに置きました:<file>".
std::string OwedRecordDeliveredLine(const std::string& file);

// At start-up: the record a former run still owes, delivered now.
void DeliverOwedRecord();

// One run's side of it: owed as it begins, delivered once when it is over
// (or as its finish action begins, which may end the session).
class RecordDelivery {
public:
    void RunBegins();
    void RunOver();

private:
    bool pending_ = false;
};

}  // namespace dt
