#include "app/FleetSummary.h"

#include <windows.h>

#include <vector>

#include "app/SummaryRules.h"
#include "core/LocalClock.h"
#include "platform/SharedFile.h"
#include "platform/TextConv.h"
#include "platform/TextRules.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

// computers.txt as Notepad may save it: UTF-8 with its mark, UTF-16 with
// its mark, or the ANSI code page.
std::string ListText(const std::string& bytes) {
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return bytes.substr(3);
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
        std::wstring wide((bytes.size() - 2) / 2, L'\0');
        for (size_t i = 0; i < wide.size(); ++i)
            wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                           static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
        return Narrow(wide);
    }
    return FromAnsi(bytes);
}

// The folder's records; false when the folder cannot be read.
bool ReadRecords(const std::string& folder, std::vector<ComputerRecord>& records) {
    WIN32_FIND_DATAW found{};
    const UniqueFind search(FindFirstFileW(Widen(JoinPath(folder, "*")).c_str(), &found));
    if (!search) return false;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::string name = Narrow(found.cFileName);
        const auto computer = ComputerOfRecordFile(name);
        if (!computer) continue;
        // A record that cannot be read now counts as one that cannot be read.
        const auto bytes = ReadWholeFile(JoinPath(folder, name));
        records.push_back({*computer, bytes ? FromAnsi(*bytes) : std::string()});
    } while (FindNextFileW(search.get(), &found));
    return true;
}

}  // namespace

int RunSummaryCommand(const std::string& folder) {
    if (folder.empty()) return SummaryNotWritten;
    std::vector<ComputerRecord> records;
    if (!ReadRecords(folder, records)) return SummaryNotWritten;
    const auto list = ReadWholeFile(JoinPath(folder, "computers.txt"));
    const std::vector<std::string> listed = list ? ComputerListNames(ListText(*list)) : std::vector<std::string>{};
    const std::vector<SummaryRow> rows = SummaryRows(records, listed, LocalNow());
    if (WriteFileInPlace(JoinPath(folder, "summary.csv"), SummaryCsv(rows)) != 0) return SummaryNotWritten;
    return SummaryExitCodeOf(rows);
}

}  // namespace dt
