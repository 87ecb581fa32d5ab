#include <doctest/doctest.h>

#include "about/AboutRules.h"
#include "usertasks/PluginRules.h"

TEST_CASE("plug-in rules: only version 1.0; a text ends at its first NUL or fills the buffer") {
    struct Version {
        int32_t major, minor;
        bool accepted;
    };
    for (const Version v : {Version{1, 0, true}, Version{1, 1, false}, Version{2, 0, false}, Version{0, 0, false},
                            Version{0x7fffffff, 0, false}, Version{-1, -1, false}}) {
        CAPTURE(v.major);
        CAPTURE(v.minor);
        CHECK(dt::IsAcceptedPluginVersion(v.major, v.minor) == v.accepted);
    }
    const char named[dt::PluginTextSize] = "Sample\0rest";
    CHECK(dt::TextBeforeNul(named, sizeof named) == "Sample");
    const std::string full(dt::PluginTextSize, 'x');
    CHECK(dt::TextBeforeNul(full.data(), full.size()) == full);  // no NUL: all 100 bytes
    const char empty[dt::PluginTextSize] = {};
    CHECK(dt::TextBeforeNul(empty, sizeof empty).empty());
}

TEST_CASE("About box texts: two-digit minor version, platform names, the build line") {
    CHECK(dt::AboutVersionLine(1, 5, "") == "Version 1.05 ");
    CHECK(dt::AboutVersionLine(1, 10, "beta") == "Version 1.10 beta");
    CHECK(dt::AboutVersionLine(2, 0, "") == "Version 2.00 ");
    const char* const platforms[] = {"Platform : WIN32s", "Platform : WIN32 WINDOWS", "Platform : WIN32 NT",
                                     "Platform : UNKNOWN"};
    for (uint32_t id = 0; id < 4; ++id) CHECK(dt::OsPlatformLine(id) == platforms[id]);
    CHECK(dt::OsPlatformLine(77) == "Platform : UNKNOWN");
    // No service pack: two blanks between the minor version and "(Build".
    CHECK(dt::OsVersionLine(5, 0, "", 2195) == "Version  : 5.0  (Build 2195)");
    CHECK(dt::OsVersionLine(5, 1, "Service Pack 2", 2600) == "Version  : 5.1 Service Pack 2 (Build 2600)");
    CHECK(dt::WithoutNuls(std::string("Service\0 Pack\0\0", 15)) == "Service Pack");
}
