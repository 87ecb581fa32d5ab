#include <doctest/doctest.h>

#include "core/LogRules.h"

TEST_CASE("a log line is the time stamp and the text; an empty text stays empty") {
    const dt::LocalTime t{2026, 1, 2, 3, 4, 5};
    CHECK(dt::FormatLogLine("実行", t) == "2026/01/02 03:04:05 実行");
    CHECK(dt::FormatLogLine("", t) == "");
    CHECK(dt::FormatLogLine("x", {1999, 12, 31, 23, 59, 59}) == "1999/12/31 23:59:59 x");
}

TEST_CASE("the log keeps the newest 32767 lines") {
    dt::LogBook book;
    for (size_t i = 0; i < dt::LogBook::MaxLines; ++i) CHECK_FALSE(book.Add(std::to_string(i)));
    CHECK(book.Add("last"));
    CHECK(book.Lines().size() == 32767);
    CHECK(book.Lines().front() == "1");
    CHECK(book.Lines().back() == "last");
}

TEST_CASE("saved log text: one CR LF per line, nothing for an empty log") {
    CHECK(dt::JoinLogLines({}) == "");
    CHECK(dt::JoinLogLines({"a", "", "b"}) == "a\r\n\r\nb\r\n");
}
