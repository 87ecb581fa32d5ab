// The log: lines with a time stamp from any text the program logs (task
// names, command lines, plug-in names...), and the line limit. Input: 13
// control bytes (six 16-bit time fields as the system clock gives them, and
// how full the log starts), then the texts, one a line; a line of a single
// form feed clears the log.
#include "FuzzInput.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "core/LogRules.h"
#include "platform/TextRules.h"

namespace {

constexpr size_t kControl = 13;
constexpr size_t kNearlyFull = dt::LogBook::MaxLines - 40;

// Two or four digits of a clock field, as the stamp must show them.
std::string Digits(unsigned value, size_t width) {
    std::string d;
    for (size_t i = 0; i < width; ++i, value /= 10) d.insert(d.begin(), static_cast<char>('0' + value % 10));
    return d;
}

void CheckLine(const std::string& text, const dt::LocalTime& t, const std::string& line) {
    if (text.empty()) return FUZZ_REQUIRE(line.empty());
    const std::string stamp = Digits(t.Year, 4) + "/" + Digits(t.Month, 2) + "/" + Digits(t.Day, 2) + " " +
                              Digits(t.Hour, 2) + ":" + Digits(t.Minute, 2) + ":" + Digits(t.Second, 2) + " ";
    FUZZ_REQUIRE(line.size() == 20 + text.size());
    FUZZ_REQUIRE(line.compare(0, 20, stamp) == 0);
    FUZZ_REQUIRE(line.compare(20, std::string::npos, text) == 0);
}

// Filled once; each input that starts near the limit works on a copy, which
// costs a few milliseconds (such inputs are one in sixteen).
const dt::LogBook& NearlyFull() {
    static const dt::LogBook book = [] {
        dt::LogBook b;
        for (size_t i = 0; i < kNearlyFull; ++i) b.Add(std::string(1, static_cast<char>('a' + i % 26)));
        return b;
    }();
    return book;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t control[kControl] = {};
    if (size) std::memcpy(control, data, std::min(size, kControl));
    uint16_t clock[6];
    std::memcpy(clock, control, sizeof clock);
    const bool startFull = (control[12] & 0x0f) == 1;
    const size_t skip = std::min(size, kControl);
    const std::string rest(reinterpret_cast<const char*>(data) + skip, size - skip);

    dt::LogBook book = startFull ? NearlyFull() : dt::LogBook();
    size_t expected = startFull ? kNearlyFull : 0;
    std::deque<std::string> ours;  // the lines this input added since the last clear
    bool cleared = !startFull;
    uint16_t second = clock[5];
    for (const std::string& text : dt::SplitText(rest, '\n')) {
        if (text == "\f") {
            book.Clear();
            expected = 0;
            ours.clear();
            cleared = true;
            continue;
        }
        // The clock moves on a second a line; the fields are WORDs whatever their values.
        const dt::LocalTime t{clock[0], clock[1], clock[2], clock[3], clock[4], second++};
        const std::string line = dt::FormatLogLine(text, t);
        CheckLine(text, t, line);
        // Only a full log drops its oldest line, one for each line added.
        const std::string oldest = book.Lines().empty() ? std::string() : book.Lines().front();
        const std::string next = book.Lines().size() > 1 ? book.Lines()[1] : std::string();
        const bool dropped = book.Add(line);
        FUZZ_REQUIRE(dropped == (expected == dt::LogBook::MaxLines));
        if (dropped) FUZZ_REQUIRE(book.Lines().front() == next);
        else FUZZ_REQUIRE(book.Lines().front() == (expected ? oldest : line));
        expected = std::min(expected + 1, dt::LogBook::MaxLines);
        FUZZ_REQUIRE(book.Lines().size() == expected);
        FUZZ_REQUIRE(book.Lines().back() == line);
        ours.push_back(line);
        if (ours.size() > dt::LogBook::MaxLines) ours.pop_front();
    }

    // The newest lines are this input's, in order; after a clear there is nothing else.
    FUZZ_REQUIRE(book.Lines().size() == expected);
    FUZZ_REQUIRE(book.Lines().size() >= ours.size());
    FUZZ_REQUIRE(std::equal(ours.begin(), ours.end(), book.Lines().end() - static_cast<ptrdiff_t>(ours.size())));
    if (cleared) {
        FUZZ_REQUIRE(book.Lines().size() == ours.size());
        // Saved to a file: every line, in order, each ended by CR LF.
        const std::string saved = dt::JoinLogLines(book.Lines());
        size_t at = 0;
        for (const std::string& line : ours) {
            FUZZ_REQUIRE(saved.compare(at, line.size(), line) == 0);
            FUZZ_REQUIRE(saved.compare(at + line.size(), 2, "\r\n") == 0);
            at += line.size() + 2;
        }
        FUZZ_REQUIRE(at == saved.size());
    }
    return 0;
}
