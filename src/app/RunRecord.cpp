#include "app/RunRecord.h"

#include <windows.h>

#include "core/LocalClock.h"
#include "core/LogRules.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

UniqueFile record;
const DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// At the file's end, wherever another writer left it.
bool WriteAll(HANDLE file, const std::string& utf8Text) {
    const std::string bytes = ToAnsi(utf8Text);
    if (bytes.empty()) return true;
    SetFilePointer(file, 0, nullptr, FILE_END);
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

}  // namespace

bool BeginRunRecord(const std::string& path, const std::deque<std::string>& linesSoFar) {
    record.reset();
    // Others may read it meanwhile (the log menu's item, a text editor),
    // and a second start may add why it could not hand its night over.
    UniqueFile file(CreateFileW(Widen(path).c_str(), GENERIC_WRITE, kShared, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || !WriteAll(file.get(), JoinLogLines(linesSoFar))) return false;
    FlushFileBuffers(file.get());
    record = std::move(file);
    return true;
}

void AppendToRunRecord(const std::string& line) {
    if (!record) return;
    // A line that does not reach the disk is not tried again: the next
    // one may, and the log window and the LogFile still have it.
    if (WriteAll(record.get(), line + "\r\n")) FlushFileBuffers(record.get());
}

void RecordRunLine(const std::string& text) {
    AppendToRunRecord(FormatLogLine(text, LocalNow()));
}

bool RunRecordOpen() { return static_cast<bool>(record); }

bool AppendToRecordFile(const std::string& path, const std::string& stampedLine) {
    UniqueFile file(CreateFileW(Widen(path).c_str(), GENERIC_WRITE, kShared, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || !WriteAll(file.get(), stampedLine + "\r\n")) return false;
    FlushFileBuffers(file.get());
    return true;
}

void ResetRunRecord() { record.reset(); }

}  // namespace dt
