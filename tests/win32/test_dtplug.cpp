// DTPLUG.dll of this build, loaded by its full path as the program loads it,
// with the test plug-ins (tests/plugins) behind it (the SDK's sample:
// test_sdk_sample.cpp).
#include <doctest/doctest.h>

#include "platform/ProcAddress.h"

#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "WinTestSupport.h"
#include "common/VersionResource.h"
#include "dtplug/DTPLUG.h"

using namespace dttest;

namespace {

const char* const kExportNames[] = {"LoadPlugin",     "FreePlugin",  "M_GetPluginVersion", "M_GetSupportedSoftName",
                                    "M_GetCopyright", "M_Supported", "M_ShowSetting",      "M_Run"};

// The eight exports, looked up once; the bridge stays loaded for the tests.
struct BridgeExports {
    HMODULE module = LoadLibraryA(DT_DIST_DTPLUG);
    DtLoadPluginProc LoadPlugin = dt::ProcAddress<DtLoadPluginProc>(module, "LoadPlugin");
    DtFreePluginProc FreePlugin = dt::ProcAddress<DtFreePluginProc>(module, "FreePlugin");
    DtMGetPluginVersionProc GetPluginVersion = dt::ProcAddress<DtMGetPluginVersionProc>(module, "M_GetPluginVersion");
    DtMGetSupportedSoftNameProc GetSupportedSoftName =
        dt::ProcAddress<DtMGetSupportedSoftNameProc>(module, "M_GetSupportedSoftName");
    DtMGetCopyrightProc GetCopyright = dt::ProcAddress<DtMGetCopyrightProc>(module, "M_GetCopyright");
    DtMSupportedProc Supported = dt::ProcAddress<DtMSupportedProc>(module, "M_Supported");
    DtMShowSettingProc ShowSetting = dt::ProcAddress<DtMShowSettingProc>(module, "M_ShowSetting");
    DtMRunProc Run = dt::ProcAddress<DtMRunProc>(module, "M_Run");
};

const BridgeExports& Bridge() {
    static const BridgeExports exports;
    REQUIRE(exports.module != nullptr);
    return exports;
}

std::string TestPlugin(const std::string& file) { return std::string(DT_TEST_PLUGINS_DIR) + "/" + file; }

// The test plug-ins' journal (DT_PLUGIN_JOURNAL) in a file of its own for
// the test that holds it.
class Journal {
public:
    Journal() : path_(MakeTempFolder() + "\\journal.txt") {
        SetEnvironmentVariableA("DT_PLUGIN_JOURNAL", path_.c_str());
    }
    ~Journal() { SetEnvironmentVariableA("DT_PLUGIN_JOURNAL", nullptr); }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        const std::string text = ReadFileBytes(path_);
        for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
    void Clear() const { DeleteFileA(path_.c_str()); }

private:
    std::string path_;
};

using Lines = std::vector<std::string>;

// Output buffers start filled with this, not with zeros, so that every byte
// the plug-in (or the bridge) writes shows.
constexpr char kFill = '\xA5';
constexpr LONG kUntouched = 0x5A5A5A5A;

// The bytes written into a buffer that was filled with kFill: everything
// before the first byte still holding it.
std::string Written(const char* buffer, size_t size) {
    size_t length = 0;
    while (length < size && buffer[length] != kFill) ++length;
    return std::string(buffer, length);
}

std::string Repeated(const std::string& text, size_t length) {
    std::string result;
    while (result.size() < length) result += text;
    return result.substr(0, length);
}

}  // namespace

TEST_CASE("DTPLUG: each of the eight exports by its name and at its ordinal, and the version resource") {
    const BridgeExports& bridge = Bridge();
    for (int ordinal = 1; ordinal <= 8; ++ordinal) {
        const char* name = kExportNames[ordinal - 1];
        CAPTURE(name);
        void* byName = dt::ProcAddress<void*>(bridge.module, name);
        CHECK(byName != nullptr);
        CHECK(dt::ProcAddress<void*>(bridge.module, MAKEINTRESOURCEA(ordinal)) == byName);
    }
    CHECK(dt::ProcAddress<void*>(bridge.module, MAKEINTRESOURCEA(9)) == nullptr);

    const VersionResource version(DT_DIST_DTPLUG);
    REQUIRE(version.Read());
    const VS_FIXEDFILEINFO* fixed = version.Fixed();
    REQUIRE(fixed != nullptr);
    CHECK(fixed->dwFileVersionMS == MAKELONG(0, 1));  // 1.0
    CHECK(fixed->dwFileVersionLS == MAKELONG(1, 0));  // .0.1
    CHECK(fixed->dwProductVersionMS == MAKELONG(0, 1));
    CHECK(fixed->dwProductVersionLS == MAKELONG(1, 0));
    const std::pair<const char*, const char*> strings[] = {
        {"FileVersion", "1, 0, 0, 1"},
        {"ProductVersion", "1, 0, 0, 1"},
        {"FileDescription", "Dusktender Plugin Multi Link Library"},
        {"ProductName", "Dusktender Plugin Multi Link Library"},
        {"InternalName", "DTPLUG"},
        {"OriginalFilename", "DTPLUG.dll"},
    };
    for (const auto& [key, expected] : strings) {
        CAPTURE(key);
        CHECK(version.String(key) == expected);
    }
}

TEST_CASE("DTPLUG LoadPlugin: a DLL with GetPluginVersion stays loaded until FreePlugin; anything else is refused "
          "and not left loaded") {
    const BridgeExports& bridge = Bridge();
    Journal journal;
    struct Case {
        const char* file;
        bool kept;
        Lines loading;  // the plug-in's journal after LoadPlugin
    };
    const Case cases[] = {
        // The bridge judges no version and calls nothing: it only looks GetPluginVersion up.
        {"TestValid10.dll", true, {"TestValid10 attach"}},
        {"TestVersion11.dll", true, {"TestVersion11 attach"}},
        {"TestVersion20.dll", true, {"TestVersion20 attach"}},
        {"TestHugeVersion.dll", true, {"TestHugeVersion attach"}},
        {"TestUnsupported.dll", true, {"TestUnsupported attach"}},
        {"TestVersionOnly.dll", true, {"TestVersionOnly attach"}},
        {"TestFullName.dll", true, {"TestFullName attach"}},
        // Loaded, found without GetPluginVersion, unloaded again at once.
        {"TestNoVersion.dll", false, {"TestNoVersion attach", "TestNoVersion detach unload"}},
        {"TestNotADll.dll", false, {}},
        {"NoSuchPlugin.dll", false, {}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.file);
        journal.Clear();
        const std::string path = TestPlugin(c.file);
        const INT_PTR plugin = bridge.LoadPlugin(path.c_str());
        CHECK(journal.Lines() == c.loading);
        if (!c.kept) {
            CHECK(plugin == 0);
            CHECK(GetModuleHandleA(path.c_str()) == nullptr);
            continue;
        }
        CHECK(plugin != 0);
        CHECK(plugin == reinterpret_cast<INT_PTR>(GetModuleHandleA(path.c_str())));  // the module handle itself
        journal.Clear();
        CHECK(bridge.FreePlugin(plugin) == 0);
        CHECK(GetModuleHandleA(path.c_str()) == nullptr);
        const std::string name = std::string(c.file).substr(0, std::string(c.file).find('.'));
        CHECK(journal.Lines() == Lines{name + " detach unload"});
    }

    // A DLL whose own start-up fails is not loaded at all.
    journal.Clear();
    const std::string failing = TestPlugin("TestFailingStartup.dll");
    CHECK(bridge.LoadPlugin(failing.c_str()) == 0);
    CHECK(GetModuleHandleA(failing.c_str()) == nullptr);
    REQUIRE_FALSE(journal.Lines().empty());
    CHECK(journal.Lines().front() == "TestFailingStartup attach");

    CHECK(bridge.FreePlugin(0) == 0);
}

TEST_CASE("DTPLUG forwarding: each export calls the plug-in's function of its name with the arguments it should "
          "get, and hands back its answer unchanged") {
    const BridgeExports& bridge = Bridge();
    Journal journal;
    INT_PTR plugin = 0;
    char buffer[101];
    LONG major = kUntouched, minor = kUntouched;
    auto versionOut = [&] { return std::to_string(major) + "." + std::to_string(minor); };
    auto bufferOut = [&] { return Written(buffer, sizeof buffer); };
    auto nothing = [] { return std::string(); };
    const HWND owner = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x4d2e0));
    struct Case {
        const char* file;
        std::function<INT_PTR()> call;
        INT_PTR result;     // what the plug-in returns (TestPlugin.c)
        const char* line;   // the plug-in's journal line of the call
        std::function<std::string()> output;
        std::string expected;
    };
    const Case cases[] = {
        {"TestValid10.dll", [&] { return bridge.GetPluginVersion(plugin, &major, &minor); }, 101,
         "TestValid10 GetPluginVersion", versionOut, "1.0"},
        {"TestVersion11.dll", [&] { return bridge.GetPluginVersion(plugin, &major, &minor); }, 101,
         "TestVersion11 GetPluginVersion", versionOut, "1.1"},
        {"TestVersion20.dll", [&] { return bridge.GetPluginVersion(plugin, &major, &minor); }, 101,
         "TestVersion20 GetPluginVersion", versionOut, "2.0"},
        {"TestHugeVersion.dll", [&] { return bridge.GetPluginVersion(plugin, &major, &minor); }, 101,
         "TestHugeVersion GetPluginVersion", versionOut, "2147483647.0"},
        {"TestValid10.dll", [&] { return bridge.GetSupportedSoftName(plugin, 1, 100, buffer); }, 102,
         "TestValid10 GetSupportedSoftName index=1 size=100", bufferOut, std::string("TestValid10", 12)},
        {"TestValid10.dll", [&] { return bridge.GetSupportedSoftName(plugin, 0, 100, buffer); }, 102,
         "TestValid10 GetSupportedSoftName index=0 size=100", bufferOut, std::string("TestValid10 software", 21)},
        // The size reaches the plug-in: it keeps to 5 bytes with the NUL.
        {"TestValid10.dll", [&] { return bridge.GetSupportedSoftName(plugin, 1, 5, buffer); }, 102,
         "TestValid10 GetSupportedSoftName index=1 size=5", bufferOut, std::string("Test", 5)},
        {"TestValid10.dll", [&] { return bridge.GetSupportedSoftName(plugin, 7, 100, buffer); }, 102,
         "TestValid10 GetSupportedSoftName index=7 size=100", bufferOut, ""},
        // All 100 bytes, no NUL: nothing beyond them is written.
        {"TestFullName.dll", [&] { return bridge.GetSupportedSoftName(plugin, 1, 100, buffer); }, 102,
         "TestFullName GetSupportedSoftName index=1 size=100", bufferOut, Repeated("TestFullName", 100)},
        // A negative answer keeps its sign.
        {"TestValid10.dll", [&] { return bridge.GetCopyright(plugin, 100, buffer); }, -103,
         "TestValid10 GetCopyright size=100", bufferOut, std::string("(C) TestValid10", 16)},
        {"TestValid10.dll", [&] { return bridge.Supported(plugin); }, 104, "TestValid10 Supported", nothing, ""},
        {"TestUnsupported.dll", [&] { return bridge.Supported(plugin); }, 0, "TestUnsupported Supported", nothing, ""},
        // The /SAGE: number goes nowhere: the plug-in gets the owner, Run nothing.
        {"TestValid10.dll", [&] { return bridge.ShowSetting(plugin, reinterpret_cast<INT_PTR>(owner), 9); }, 105,
         "TestValid10 ShowSetting owner=0x4d2e0", nothing, ""},
        {"TestValid10.dll", [&] { return bridge.Run(plugin, 9); }, 106, "TestValid10 Run", nothing, ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.line);
        const std::string path = TestPlugin(c.file);
        plugin = bridge.LoadPlugin(path.c_str());
        REQUIRE(plugin != 0);
        journal.Clear();
        memset(buffer, kFill, sizeof buffer);
        major = minor = kUntouched;
        CHECK(c.call() == c.result);
        CHECK(journal.Lines() == Lines{c.line});
        CHECK(c.output() == c.expected);
        bridge.FreePlugin(plugin);
    }
}

TEST_CASE("DTPLUG: for plug-in 0 or a missing plug-in export -1, nothing called, pointers and buffer untouched") {
    const BridgeExports& bridge = Bridge();
    Journal journal;
    const INT_PTR versionOnly = bridge.LoadPlugin(TestPlugin("TestVersionOnly.dll").c_str());
    REQUIRE(versionOnly != 0);
    // Loaded past the bridge: the one thing it lacks is GetPluginVersion.
    HMODULE noVersion = LoadLibraryA(TestPlugin("TestNoVersion.dll").c_str());
    REQUIRE(noVersion != nullptr);
    const INT_PTR noVersionPlugin = reinterpret_cast<INT_PTR>(noVersion);

    char buffer[101];
    LONG major = kUntouched, minor = kUntouched;
    struct Case {
        const char* what;
        std::function<INT_PTR()> call;
    };
    const Case cases[] = {
        {"GetPluginVersion of plug-in 0", [&] { return bridge.GetPluginVersion(0, &major, &minor); }},
        {"GetSupportedSoftName of plug-in 0", [&] { return bridge.GetSupportedSoftName(0, 1, 100, buffer); }},
        {"GetCopyright of plug-in 0", [&] { return bridge.GetCopyright(0, 100, buffer); }},
        {"Supported of plug-in 0", [&] { return bridge.Supported(0); }},
        {"ShowSetting of plug-in 0", [&] { return bridge.ShowSetting(0, 0, 9); }},
        {"Run of plug-in 0", [&] { return bridge.Run(0, 9); }},
        {"missing GetPluginVersion", [&] { return bridge.GetPluginVersion(noVersionPlugin, &major, &minor); }},
        {"missing GetSupportedSoftName",
         [&] { return bridge.GetSupportedSoftName(versionOnly, 1, 100, buffer); }},
        {"missing GetCopyright", [&] { return bridge.GetCopyright(versionOnly, 100, buffer); }},
        {"missing Supported", [&] { return bridge.Supported(versionOnly); }},
        {"missing ShowSetting", [&] { return bridge.ShowSetting(versionOnly, 0, 9); }},
        {"missing Run", [&] { return bridge.Run(versionOnly, 9); }},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        journal.Clear();
        memset(buffer, kFill, sizeof buffer);
        major = minor = kUntouched;
        CHECK(c.call() == -1);
        CHECK(Written(buffer, sizeof buffer).empty());
        CHECK(major == kUntouched);
        CHECK(minor == kUntouched);
        CHECK(journal.Lines().empty());
    }
    FreeLibrary(noVersion);
    bridge.FreePlugin(versionOnly);
}
