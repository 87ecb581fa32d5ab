#include <doctest/doctest.h>

#include "app/RunEvents.h"
#include "core/TaskOutcome.h"

using dt::TaskOutcome;

TEST_CASE("task outcome: result line text of every outcome, minutes and seconds") {
    struct Case {
        TaskOutcome outcome;
        uint64_t seconds;
        const char* line;
    };
    const Case cases[] = {
        {{TaskOutcome::Success, 0}, 0, "結果:チェックディスク:正常終了(0分0秒)"},
        {{TaskOutcome::ErrorExit, 3}, 61, "結果:チェックディスク:エラー終了(終了コード3)(1分1秒)"},
        {{TaskOutcome::ErrorExit, 4294967295u}, 59, "結果:チェックディスク:エラー終了(終了コード4294967295)(0分59秒)"},
        {{TaskOutcome::StartFailed, 2}, 120, "結果:チェックディスク:起動できませんでした(エラー2)(2分0秒)"},
        // For want of an administrator's rights the line says so in words.
        {{TaskOutcome::StartFailed, 740}, 0,
         "結果:チェックディスク:起動できませんでした(管理者の権限が必要です、エラー740)(0分0秒)"},
        {{TaskOutcome::StartFailed, 5}, 0, "結果:チェックディスク:起動できませんでした(エラー5)(0分0秒)"},
        {{TaskOutcome::ErrorExit, 5}, 1, "結果:チェックディスク:エラー終了(終了コード5)(0分1秒)"},  // a tool's own 5
        {{TaskOutcome::ErrorExit, 740}, 1,
         "結果:チェックディスク:エラー終了(管理者の権限が必要です、終了コード740)(0分1秒)"},
        {{TaskOutcome::ErrorExit, 0x80070005u}, 1,
         "結果:チェックディスク:エラー終了(管理者の権限が必要です、終了コード2147942405)(0分1秒)"},
        {{TaskOutcome::ErrorExit, 0x800702E4u}, 1,
         "結果:チェックディスク:エラー終了(管理者の権限が必要です、終了コード2147943140)(0分1秒)"},
        {{TaskOutcome::ErrorExit, 6}, 1, "結果:チェックディスク:エラー終了(終了コード6)(0分1秒)"},
        {{TaskOutcome::Exception, 0xC0000005u}, 2, "結果:チェックディスク:異常終了(例外0xC0000005)(0分2秒)"},
        {{TaskOutcome::Exception, 0x80000003u}, 0, "結果:チェックディスク:異常終了(例外0x80000003)(0分0秒)"},
        {{TaskOutcome::Exception, 0xE06D7363u}, 0, "結果:チェックディスク:異常終了(例外0xE06D7363)(0分0秒)"},
        {{TaskOutcome::Exception, 0x5u}, 0, "結果:チェックディスク:異常終了(例外0x00000005)(0分0秒)"},
        {{TaskOutcome::TimeLimit, 0}, 3600, "結果:チェックディスク:時間制限で終了(60分0秒)"},
        {{TaskOutcome::InternalError, 0}, 1, "結果:チェックディスク:異常終了(内部エラー)(0分1秒)"},
        {{TaskOutcome::Cancelled, 0}, 5, "結果:チェックディスク:中止(0分5秒)"},
        {{TaskOutcome::Ended, 0}, 7, "結果:チェックディスク:終了(0分7秒)"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.line);
        CHECK(dt::RunEventLine(dt::RunEvent::Ended("チェックディスク", c.outcome, c.seconds)) == c.line);
        const auto read = dt::ReadTaskOutcomeText(dt::TaskOutcomeText(c.outcome));
        REQUIRE(read);
        CHECK(read->What == c.outcome.What);
        CHECK(read->Code == c.outcome.Code);
    }
}

TEST_CASE("task outcome: a task of several tools keeps the heaviest") {
    const auto fold = [](std::initializer_list<TaskOutcome> tools) {
        TaskOutcome outcome;
        for (const TaskOutcome& tool : tools) outcome = dt::HeavierOutcome(outcome, tool);
        return outcome;
    };
    CHECK(fold({}).What == TaskOutcome::Ended);  // nothing to tell
    // A later drive went well: the error stays.
    const TaskOutcome taken = fold({{TaskOutcome::Success, 0}, {TaskOutcome::ErrorExit, 3}, {TaskOutcome::Success, 0}});
    CHECK(taken.What == TaskOutcome::ErrorExit);
    CHECK(taken.Code == 3);
    CHECK(fold({{TaskOutcome::ErrorExit, 1}, {TaskOutcome::TimeLimit, 0}}).What == TaskOutcome::TimeLimit);
    // A fault outweighs an error exit and a refused start, and keeps its code.
    const TaskOutcome fault =
        fold({{TaskOutcome::StartFailed, 2}, {TaskOutcome::Exception, 0xC0000005u}, {TaskOutcome::ErrorExit, 1}});
    CHECK(fault.What == TaskOutcome::Exception);
    CHECK(fault.Code == 0xC0000005u);
    // The program's own fault in the task outweighs a tool's, the user's キャンセル outweighs all.
    CHECK(fold({{TaskOutcome::InternalError, 0}, {TaskOutcome::TimeLimit, 0}}).What == TaskOutcome::InternalError);
    CHECK(fold({{TaskOutcome::InternalError, 0}, {TaskOutcome::Cancelled, 0}}).What == TaskOutcome::Cancelled);
    // Of two of the same weight, the later one's code.
    CHECK(fold({{TaskOutcome::ErrorExit, 1}, {TaskOutcome::ErrorExit, 2}}).Code == 2);
}

TEST_CASE("task outcome: the rights' words are read only with their codes; older lines still read") {
    // A record written before the words existed.
    const auto old = dt::ReadTaskOutcomeText("エラー終了(終了コード5)");
    REQUIRE(old);
    CHECK(old->What == TaskOutcome::ErrorExit);
    CHECK(old->Code == 5);
    // The words with a code they are never written with are no outcome.
    CHECK_FALSE(dt::ReadTaskOutcomeText("エラー終了(管理者の権限が必要です、終了コード3)"));
    CHECK_FALSE(dt::ReadTaskOutcomeText("起動できませんでした(管理者の権限が必要です、エラー2)"));
}
