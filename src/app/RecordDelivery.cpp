/*
 * Keeps a run's record owed to the report folder by an empty marker file beside LastRun.log, and
 * copies the record there under the computer's name. RunBegins sets the marker whenever a report
 * folder is set. RunOver tries a copy at most once per RunBegins, and DeliverOwedRecord tries one
 * at start-up. A successful copy deletes the marker; a failed one leaves it and adds one line to
 * the log. The marker on disk is the only state shared between runs and starts.
 */
#include "app/RecordDelivery.h"

#include <windows.h>

#include "app/LastRunLog.h"
#include "app/SummaryRules.h"
#include "core/AppLog.h"
#include "core/FleetSettings.h"
#include "platform/SharedFile.h"
#include "platform/SystemErrorText.h"
#include "platform/TextConv.h"
#include "platform/TextRules.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

// Beside LastRun.log: there while its record is owed.
std::string OwedMarkPath() {
    const std::string record = LastRunLogPath();
    // An empty record path gives an empty mark path, which every caller here treats as no marker:
    // nothing owed, nothing written.
    return record.empty() ? std::string() : record + ".owed";
}

bool Owed() {
    const std::string mark = OwedMarkPath();
    // Existence is the whole signal, so GetFileAttributesW failing for any reason reads as not
    // owed.
    return !mark.empty() && GetFileAttributesW(Widen(mark).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void MarkOwed(bool owed) {
    const std::string mark = OwedMarkPath();
    if (mark.empty()) return;
    if (!owed) {
        // A failed delete is not reported; the marker then stays, and the next start tries the
        // copy again.
        DeleteFileW(Widen(mark).c_str());
        return;
    }
    // CREATE_ALWAYS leaves an empty file, or empties one already there; UniqueFile closes the
    // handle at once, since only the file's existence matters.
    UniqueFile file(CreateFileW(Widen(mark).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
}

std::string TargetPath(const std::string& folder) {
    const std::string computer = ComputerName();
    // Without a computer name the file is named after localhost, so the target name is never built
    // from an empty one.
    return JoinPath(folder, RecordFileName(computer.empty() ? "localhost" : computer));
}

// Copies the record to the folder; true when it is there. A failure is said
// in the log, and the record stays owed.
bool Deliver(const std::string& folder) {
    const std::string target = TargetPath(folder);
    const auto bytes = ReadWholeFile(LastRunLogPath());
    // When the record cannot be read, the thread's last error is taken as the reason, so both
    // failures take the same path below; zero means the copy was written.
    const uint32_t error = bytes ? WriteFileInPlace(target, *bytes) : GetLastError();
    if (error == 0) {
        MarkOwed(false);
        return true;
    }
    // From DeliverOwedRecord the marker already exists, and CREATE_ALWAYS simply makes it again.
    MarkOwed(true);
    AddLog(RecordNotDeliveredLine(target, SystemErrorText(error)));
    return false;
}

}  // namespace

std::string RecordNotDeliveredLine(const std::string& file, const std::string& reason) {
    return "実行の記録を報告フォルダーに置けません(次の起動時と実行後に再び試みます):" + file + "(" + reason + ")";
}

std::string OwedRecordDeliveredLine(const std::string& file) {
    return "保留していた実行の記録を報告フォルダーに置きました:" + file;
}

void DeliverOwedRecord() {
    const std::string folder = ReadReportFolder();
    // Nothing is tried without a folder, so a marker from before the folder was cleared stays on
    // disk.
    if (folder.empty() || !Owed()) return;
    // The delivered line is logged only here, for a record a former run owed; RunOver's own
    // successful copy adds no line.
    if (Deliver(folder)) AddLog(OwedRecordDeliveredLine(TargetPath(folder)));
}

void RecordDelivery::RunBegins() {
    // pending_ tells RunOver that this run marked itself owed; RunOver reads the folder again and
    // skips the copy if it is empty by then.
    pending_ = !ReadReportFolder().empty();
    if (pending_) MarkOwed(true);
}

void RecordDelivery::RunOver() {
    if (!pending_) return;
    // Cleared before the copy, so a second RunOver in the same run does nothing, whether or not
    // this copy succeeds.
    pending_ = false;
    const std::string folder = ReadReportFolder();
    if (!folder.empty()) Deliver(folder);
}

}  // namespace dt
