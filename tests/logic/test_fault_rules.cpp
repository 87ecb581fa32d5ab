// Faults: a plug-in call remembered across a crash, the last line of a
// program that ends by its own fault, a tool without a job.
#include <doctest/doctest.h>

#include <memory>
#include <optional>

#include "app/CrashLines.h"
#include "core/SettingsStore.h"
#include "tasks/ToolJobNotice.h"
#include "usertasks/PluginCallMarker.h"
#include "usertasks/PluginFaultRules.h"

using dt::PluginFileStamp;

TEST_CASE("plug-in call marker: written and read back; a damaged text is no call") {
    const dt::PluginCall call{"Fault.dll", {4096, 133'000'000'000'000'000ull}};
    const std::string text = dt::PluginCallText(call);
    CHECK(text == "Fault.dll|4096|133000000000000000");
    const auto back = dt::ParsePluginCall(text);
    REQUIRE(back);
    CHECK(back->FileName == "Fault.dll");
    CHECK(back->Stamp == call.Stamp);
    // The largest values survive; a file name may hold blanks and Japanese.
    const dt::PluginCall big{"プラグ イン.dll", {UINT64_MAX, UINT64_MAX}};
    CHECK(dt::ParsePluginCall(dt::PluginCallText(big))->Stamp == big.Stamp);
    CHECK(dt::ParsePluginCall(dt::PluginCallText(big))->FileName == "プラグ イン.dll");
    for (const char* damaged : {"", "Fault.dll", "Fault.dll|", "Fault.dll|12", "|12|34", "Fault.dll|12|",
                                "Fault.dll|x|34", "Fault.dll|12|34|56", "Fault.dll|-1|34", "Fault.dll|12| 34",
                                "Fault.dll|99999999999999999999|1"}) {
        CAPTURE(damaged);
        CHECK_FALSE(dt::ParsePluginCall(damaged));
    }
    CHECK(dt::ParsePluginStamp("7|8") == std::optional<PluginFileStamp>(PluginFileStamp{7, 8}));
    CHECK_FALSE(dt::ParsePluginStamp(""));
    CHECK(dt::PluginLeftOutLogLine("Fault.dll") == "プラグイン Fault.dll は前回異常終了したため読み込みません");
}

TEST_CASE("crash lines: the code in eight digits, the address in a pointer's digits") {
    struct Case {
        uint32_t code;
        uint64_t address;
        int digits;
        const char* line;
    };
    const Case cases[] = {
        {0xC0000005u, 0x401A2Bu, 8, "異常終了(例外0xC0000005、アドレス0x00401A2B)"},
        {0xC0000005u, 0x7FF6'1234'ABCDull, 16, "異常終了(例外0xC0000005、アドレス0x00007FF61234ABCD)"},
        {0x80000003u, 0, 8, "異常終了(例外0x80000003、アドレス0x00000000)"},
        {0x5u, 0xFFFFFFFFFFFFFFFFull, 16, "異常終了(例外0x00000005、アドレス0xFFFFFFFFFFFFFFFF)"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.line);
        CHECK(dt::CrashLogLine(c.code, c.address, c.digits) == c.line);
    }
    CHECK(dt::InternalErrorEndLogLine("bad_alloc") == "異常終了(内部エラー:bad_alloc)");
}

TEST_CASE("a tool without a job of its own: said once until the next reset, with the system's error") {
    dt::ResetToolWithoutJobNotice();
    CHECK(dt::FirstToolWithoutJob());
    CHECK_FALSE(dt::FirstToolWithoutJob());
    dt::ResetToolWithoutJobNotice();
    CHECK(dt::FirstToolWithoutJob());
    CHECK(dt::ToolWithoutJobLogLine(5) ==
          "ツールを専用のジョブに入れられません(エラー5):時間制限ではツールとそれが起動したプロセスを個別に終了します");
}

TEST_CASE("plug-in call marker: a call inside a call marks its own plug-in, the outer one again after it; a "
          "marker left behind leaves its plug-in out until the file changes; a damaged one is dropped") {
    auto store = std::make_shared<dt::MemorySettingsStore>();
    const auto seam = dt::SettingsStoreSeam.Override(store);
    auto marker = [&] { return store->Read("Dusktender", "PluginCall", "Calling", "<absent>"); };
    {
        const dt::PluginCallScope outer("A.dll", {1, 2});
        CHECK(marker() == "A.dll|1|2");
        {
            const dt::PluginCallScope inner("B.dll", {3, 4});
            CHECK(marker() == "B.dll|3|4");
        }
        CHECK(marker() == "A.dll|1|2");
    }
    CHECK(marker().empty());

    store->Write("Dusktender", "PluginCall", "Calling", "A.dll|1|2");  // a start that ended inside A
    dt::TakeLeftPluginCall();
    CHECK(marker().empty());
    CHECK(dt::IsPluginLeftOut("A.dll", {1, 2}));
    CHECK(dt::IsPluginLeftOut("A.dll", {1, 2}));  // at every start after it
    CHECK_FALSE(dt::IsPluginLeftOut("B.dll", {1, 2}));
    CHECK_FALSE(dt::IsPluginLeftOut("A.dll", {1, 3}));  // a new write time
    CHECK_FALSE(dt::IsPluginLeftOut("A.dll", {1, 2}));  // and its record gone with it

    store->Write("Dusktender", "PluginCall", "Calling", "A.dll|damaged");
    dt::TakeLeftPluginCall();
    CHECK(marker().empty());
    CHECK_FALSE(dt::IsPluginLeftOut("A.dll", {0, 0}));
}
