#include <doctest/doctest.h>

#include <memory>
#include <string>

#include "app/MainSettings.h"
#include "core/SettingsStore.h"

namespace {

struct StoreFixture {
    std::shared_ptr<dt::MemorySettingsStore> store = std::make_shared<dt::MemorySettingsStore>();
    dt::Seam<dt::SettingsStore>::ScopedOverride seam{dt::SettingsStoreSeam, store};
    void Put(const char* key, const char* text) { store->Write("Dusktender", "Settings", key, text); }
    std::string Get(const char* key) { return store->Read("Dusktender", "Settings", key, "<absent>"); }
};

void CheckEqual(const dt::MainSettings& got, const dt::MainSettings& want) {
    CHECK(got.RunShutdown == want.RunShutdown);
    CHECK(got.Finish.Action == want.Finish.Action);
    CHECK(got.Finish.Force == want.Finish.Force);
    CHECK(got.Finish.CountdownSeconds == want.Finish.CountdownSeconds);
    CHECK(got.ScreenSaverOff == want.ScreenSaverOff);
    CHECK(got.AutoEnd == want.AutoEnd);
}

}  // namespace

TEST_CASE("main settings: an empty store gives the defaults and reading writes nothing") {
    StoreFixture f;
    const dt::MainSettings read = dt::MainSettings::Read();
    CHECK(read.RunShutdown);
    CHECK(read.Finish.Action == 0);
    CHECK_FALSE(read.Finish.Force);
    CHECK(read.Finish.CountdownSeconds == 60);
    CHECK(read.ScreenSaverOff);
    CHECK_FALSE(read.AutoEnd);
    for (const char* key : {"RunShutdown", "FinishAction", "Force", "FinishCountdown", "ScreenSaverOff", "AutoEnd"}) {
        CAPTURE(key);
        CHECK_FALSE(f.store->Has("Dusktender", "Settings", key));
    }
}

TEST_CASE("main settings: a damaged value takes that setting's default, the others keep theirs") {
    StoreFixture f;
    // Every value stored against its default, one of them damaged per case.
    struct Case {
        const char* key;
        const char* damaged;
    };
    const Case cases[] = {
        {"RunShutdown", "yes"},   {"RunShutdown", ""},   {"FinishAction", "abc"},
        {"FinishAction", "3.5"},  {"FinishAction", "99999999999"},
        {"Force", "on"},          {"ScreenSaverOff", "-"}, {"AutoEnd", "True!"},
        // An hour is the longest countdown taken; below 0 or beyond, damage.
        {"FinishCountdown", "abc"}, {"FinishCountdown", "-1"}, {"FinishCountdown", "3601"},
        {"FinishCountdown", "99999999999"}, {"FinishCountdown", ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.key);
        CAPTURE(c.damaged);
        f.Put("RunShutdown", "False");
        f.Put("FinishAction", "3");
        f.Put("Force", "True");
        f.Put("FinishCountdown", "0");
        f.Put("ScreenSaverOff", "0");
        f.Put("AutoEnd", "1");
        f.Put(c.key, c.damaged);
        const std::string key = c.key;
        dt::MainSettings want;  // the defaults
        if (key != "RunShutdown") want.RunShutdown = false;
        if (key != "FinishAction") want.Finish.Action = 3;
        if (key != "Force") want.Finish.Force = true;
        if (key != "FinishCountdown") want.Finish.CountdownSeconds = 0;
        if (key != "ScreenSaverOff") want.ScreenSaverOff = false;
        if (key != "AutoEnd") want.AutoEnd = true;
        CheckEqual(dt::MainSettings::Read(), want);
    }
}

TEST_CASE("main settings: saved in their text forms and read back as they were") {
    StoreFixture f;
    dt::MainSettings saved;
    saved.RunShutdown = false;
    saved.Finish.Action = 4;
    saved.Finish.Force = true;
    saved.Finish.CountdownSeconds = 3600;
    saved.ScreenSaverOff = false;
    saved.AutoEnd = true;
    saved.Save();
    CHECK(f.Get("RunShutdown") == "False");
    CHECK(f.Get("FinishAction") == "4");
    CHECK(f.Get("Force") == "True");
    CHECK(f.Get("FinishCountdown") == "3600");
    CHECK(f.Get("ScreenSaverOff") == "False");
    CHECK(f.Get("AutoEnd") == "True");
    CheckEqual(dt::MainSettings::Read(), saved);

    // An action the list has no label for is kept as it is, not mended.
    f.Put("FinishAction", " +7 ");
    CHECK(dt::MainSettings::Read().Finish.Action == 7);
    dt::MainSettings{}.Save();
    CheckEqual(dt::MainSettings::Read(), dt::MainSettings{});
    CHECK(f.Get("RunShutdown") == "True");
}
