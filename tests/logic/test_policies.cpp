/*
 * Checks how administrator policy values sit over the user's stored settings. A fixture routes the
 * settings store and the policy source to in-memory objects, and each test first saves the user's
 * values through the normal save calls. It then sets policy entries and reads back through
 * MainSettings, the run time limit, list placement and option readers. A policy value wins while
 * present. Saving must leave the user's stored value alone, and removing the policy brings that
 * value back.
 */
#include <doctest/doctest.h>

#include <memory>
#include <string>

#include "app/MainSettings.h"
#include "core/AppSettings.h"
#include "core/Options.h"
#include "core/Policies.h"
#include "core/SettingsStore.h"

namespace {

// The store and policies members are declared before the two overrides, so they are built first
// and handed to them. Members are destroyed in reverse order, so the overrides go before the
// objects they point at.
struct PolicyFixture {
    std::shared_ptr<dt::MemorySettingsStore> store = std::make_shared<dt::MemorySettingsStore>();
    std::shared_ptr<dt::MemoryPolicies> policies = std::make_shared<dt::MemoryPolicies>();
    dt::Seam<dt::SettingsStore>::ScopedOverride storeSeam{dt::SettingsStoreSeam, store};
    dt::Seam<dt::PolicySource>::ScopedOverride policySeam{dt::PolicySeam, policies};
    // Reads the raw stored value, with no policy applied. "<absent>" comes back for a key that was
    // never written.
    std::string Stored(const char* section, const char* key) {
        return store->Read("Dusktender", section, key, "<absent>");
    }
};

}  // namespace

TEST_CASE("a policy value is the one used, is never written back, and the user's returns when it goes") {
    PolicyFixture f;
    dt::MainSettings mine;
    mine.Finish.Action = 1;
    mine.Finish.Force = false;
    mine.Finish.CountdownSeconds = 30;
    mine.AutoEnd = true;
    mine.Save();
    dt::SaveRunTimeLimitMinutes(120);

    f.policies->Set("Settings", "FinishAction", "0");
    // Section and key are given in lower case here and still override Force, so policy lookup is
    // expected to ignore case.
    f.policies->Set("settings", "force", "True");
    f.policies->Set("Settings", "RunTimeLimit", "240");
    const dt::MainSettings read = dt::MainSettings::Read();
    CHECK(read.Finish.Action == 0);
    CHECK(read.Finish.Force);
    CHECK(read.Finish.CountdownSeconds == 30);  // not set by policy: the user's
    CHECK(read.AutoEnd);
    CHECK(dt::ReadRunTimeLimitMinutes() == 240);
    CHECK(dt::OptionSetByPolicy(dt::Option::Force));
    CHECK_FALSE(dt::OptionSetByPolicy(dt::Option::FinishCountdown));

    // Saving what the program holds keeps the user's own values in the store.
    read.Save();
    // Both saves run while policies hold 0, True and 240. The checks below expect the store to
    // keep the user's 1, False and 120.
    dt::SaveRunTimeLimitMinutes(240);
    CHECK(f.Stored("Settings", "FinishAction") == "1");
    CHECK(f.Stored("Settings", "Force") == "False");
    CHECK(f.Stored("Settings", "RunTimeLimit") == "120");

    f.policies->Remove("Settings", "FinishAction");
    f.policies->Remove("Settings", "Force");
    f.policies->Remove("Settings", "RunTimeLimit");
    CHECK(dt::MainSettings::Read().Finish.Action == 1);
    CHECK_FALSE(dt::MainSettings::Read().Finish.Force);
    CHECK(dt::ReadRunTimeLimitMinutes() == 120);
}

TEST_CASE("a policy reaches a task's section: its tick is enforced, its place in the list stays the user's") {
    PolicyFixture f;
    dt::SaveListPlacement("Chkdsk", dt::ListPlacement{false, 2});
    f.policies->Set("Chkdsk", "RunEnabled", "True");
    CHECK(dt::ReadListPlacement("Chkdsk").RunEnabled);
    dt::SaveListPlacement("Chkdsk", dt::ListPlacement{true, 5});
    // The policy's True keeps the stored tick at the user's False, while the new list index 5 is
    // written.
    CHECK(f.Stored("Chkdsk", "RunEnabled") == "False");
    CHECK(f.Stored("Chkdsk", "ListIndex") == "5");
}

TEST_CASE("a damaged or out-of-range policy value gives the option's default, not the user's") {
    PolicyFixture f;
    dt::SaveOption(dt::Option::FinishCountdown, 30);
    dt::SaveOption(dt::Option::ScreenSaverOff, false);
    struct Case {
        dt::Option option;
        const char* policy;
    };
    const Case cases[] = {{dt::Option::FinishCountdown, "9999"}, {dt::Option::FinishCountdown, "soon"}};
    for (const Case& c : cases) {
        CAPTURE(c.policy);
        f.policies->Set("Settings", dt::EntryOf(c.option).Name, c.policy);
        // Both an out-of-range number and a non-number must give 60, the option's default, and not
        // the user's saved 30.
        CHECK(dt::ReadNumberOption(c.option) == 60);
    }
    f.policies->Set("Settings", "ScreenSaverOff", "maybe");
    // "maybe" is no boolean, so the read falls back to true, the default, instead of the user's
    // saved false.
    CHECK(dt::ReadBoolOption(dt::Option::ScreenSaverOff));
}
