#include <doctest/doctest.h>

#include "platform/DialogFilter.h"

TEST_CASE("file dialog filter: parts separated by NUL, closed by a NUL pair") {
    using namespace std::string_literals;
    CHECK(dt::BuildSystemFilter("ログファイル(*.log)|*.log") == "ログファイル(*.log)\0*.log\0"s);
    CHECK(dt::BuildSystemFilter("a|*.a|b|*.b") == "a\0*.a\0b\0*.b\0"s);  // plus the terminator: the pair
    CHECK(dt::BuildSystemFilter("a|*.a|") == "a\0*.a\0"s);                // already ends in one
    CHECK(dt::BuildSystemFilter("") == "\0"s);
}
