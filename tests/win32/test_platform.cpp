/*
 * Tests the platform layer's message-pump waits, its thread timer and its scoped handle owners
 * against real Win32 objects. The timer procedures report through the one shared TimerProbe, which
 * each test case resets before it starts. A test starts a timer, pumps with one of the helpers,
 * and then reads the entry, reentry and nesting counts that the ticks left behind. Each handle
 * owner is checked by asking the system, after the owner's scope has closed, whether its key,
 * module, selection or remote memory is really gone.
 */
#include <doctest/doctest.h>

#include <windows.h>

#include "WinTestSupport.h"
#include "platform/MessagePump.h"
#include "platform/TextConv.h"
#include "platform/ThreadTimer.h"
#include "platform/WinHandles.h"

using namespace dttest;

namespace {

// What the timer procedures of these tests see.
struct TimerProbe {
    // Entries counts ticks that did their work; Reentries counts ticks turned away because a run
    // was already busy; Depth and MaxDepth track nesting, so a MaxDepth of 2 would mean two runs
    // at once.
    int Entries = 0, Reentries = 0, Depth = 0, MaxDepth = 0;
    // The flag that BusyGuard claims in PumpingTick; it must be false again once each tick has
    // returned.
    bool Busy = false;
    // Borrowed from the test's own UniqueHandle, which closes it; the probe only keeps a copy so
    // that SetEventTick can reach it.
    HANDLE Event = nullptr;
} probe;

void CALLBACK SetEventTick(HWND, UINT, UINT_PTR, DWORD) {
    ++probe.Entries;
    SetEvent(probe.Event);
}

void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++probe.Entries; }

// Pumps inside its own work, as the automation's timers do: the timer
// fires again from that pump and must not run the work twice at once.
void CALLBACK PumpingTick(HWND, UINT, UINT_PTR, DWORD) {
    // Claims probe.Busy for the whole call, so a tick dispatched by the PumpFor below finds it
    // taken and is only counted.
    const dt::BusyGuard guard(probe.Busy);
    if (!guard.Entered()) {
        ++probe.Reentries;
        return;
    }
    ++probe.Entries;
    // Depth is raised before pumping, so any nested entry would push MaxDepth above 1.
    probe.MaxDepth = std::max(probe.MaxDepth, ++probe.Depth);
    // Pumping for 60 ms, six times the 10 ms period, makes sure the timer fires again while this
    // call is still inside its own work.
    dt::PumpFor(60);
    --probe.Depth;
}

}  // namespace

TEST_CASE("pump helpers: wait for a condition, an object or a time while messages are handled") {
    // Resets the shared probe, so counts from an earlier case or subcase don't carry over.
    probe = TimerProbe{};
    // Manual-reset and unsignalled: once a tick sets it, it stays set, so the later zero-timeout
    // waits still see it.
    dt::UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    probe.Event = event.get();
    dt::ThreadTimer timer;

    SUBCASE("a condition that a timer makes true") {
        REQUIRE(timer.Start(20, SetEventTick));
        // The condition is polled every 10 ms, for at most 5000 ms.
        CHECK(dt::PumpUntil([&] { return WaitForSingleObject(event.get(), 0) == WAIT_OBJECT_0; }, 10, 5000));
        CHECK(probe.Entries >= 1);
    }
    SUBCASE("a condition that never comes true ends at its time limit") {
        CHECK_FALSE(dt::PumpUntil([] { return false; }, 10, 50));
    }
    SUBCASE("an object signalled from a timer") {
        REQUIRE(timer.Start(20, SetEventTick));
        CHECK(dt::PumpUntilSignaled(event.get(), 5000));
    }
    SUBCASE("an object never signalled ends at its time limit") {
        CHECK_FALSE(dt::PumpUntilSignaled(event.get(), 50));
    }
    SUBCASE("an object or a question, whichever comes first: a message answers the question") {
        REQUIRE(timer.Start(20, CountTick));
        CHECK(dt::PumpUntilSignaledOr(event.get(), [] { return probe.Entries >= 1; }, 1000, 5000) ==
              dt::PumpEnd::Stopped);  // asked again once the timer's message is handled
        REQUIRE(timer.Start(20, SetEventTick));
        CHECK(dt::PumpUntilSignaledOr(event.get(), [] { return false; }, 10, 5000) == dt::PumpEnd::Signaled);
        // Reset by hand because the event is manual-reset; the timer is then stopped so that
        // nothing sets it again during the final 50 ms wait.
        ResetEvent(event.get());
        timer.Stop();
        CHECK(dt::PumpUntilSignaledOr(event.get(), [] { return false; }, 10, 50) == dt::PumpEnd::NotSignaled);
    }
    SUBCASE("a time: the messages of that time are handled") {
        REQUIRE(timer.Start(10, CountTick));
        dt::PumpFor(200);
        CHECK(probe.Entries >= 2);
    }
    SUBCASE("a quit taken during a wait is there again after it") {
        // The quit is already queued when the wait starts; the wait must not swallow it, so
        // TakeQuit still finds exit code 7 afterwards.
        PostQuitMessage(7);
        CHECK_FALSE(dt::PumpUntil([] { return false; }, 10, 50));
        WPARAM code = 0;
        CHECK(TakeQuit(code));
        CHECK(code == 7);
        // The same rule holds for the object wait, with a different code so that a stale 7
        // couldn't pass.
        PostQuitMessage(8);
        CHECK_FALSE(dt::PumpUntilSignaled(event.get(), 50));
        CHECK(TakeQuit(code));
        CHECK(code == 8);
    }
}

TEST_CASE("thread timer: stopped by its owner; a busy procedure is not entered again from its own pump") {
    probe = TimerProbe{};
    {
        dt::ThreadTimer timer;
        // A 10 ms period against a 60 ms pump inside each tick means the timer keeps firing inside
        // its own procedure during the 300 ms outer pump.
        REQUIRE(timer.Start(10, PumpingTick));
        CHECK(timer.Running());
        dt::PumpFor(300);
        CHECK(probe.Entries >= 1);
        CHECK(probe.Reentries >= 1);  // it did fire inside its own pump
        // A MaxDepth of exactly 1 shows that the guard let no second run overlap the first.
        CHECK(probe.MaxDepth == 1);
        CHECK_FALSE(probe.Busy);
        timer.Stop();
        CHECK_FALSE(timer.Running());
        const int entries = probe.Entries;
        // After Stop, 100 ms of pumping must add no entries at all.
        dt::PumpFor(100);
        CHECK(probe.Entries == entries);
        // Started again so that the owner's destructor, and not Stop, is what has to end this
        // timer.
        REQUIRE(timer.Start(10, CountTick));
    }
    const int entries = probe.Entries;  // the owner went: its timer too
    dt::PumpFor(100);
    CHECK(probe.Entries == entries);
}

TEST_CASE("handle owners: out-parameter, module, selected object, memory in another process") {
    SUBCASE("put() hands out the slot and releases what was held") {
        dt::UniqueKey key;
        // put() hands the owner's own slot to RegOpenKeyExW as its out-parameter.
        REQUIRE(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, key.put()) == ERROR_SUCCESS);
        const HKEY first = key.get();
        // A second put() while a key is held must close that key first and give back an empty
        // slot.
        HKEY* slot = key.put();
        CHECK(*slot == nullptr);
        // The first key is closed by now, so querying it fails with ERROR_INVALID_HANDLE.
        CHECK(RegQueryInfoKeyW(first, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr) == ERROR_INVALID_HANDLE);
        REQUIRE(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, slot) == ERROR_SUCCESS);
        CHECK(key.get() != nullptr);
    }
    SUBCASE("a loaded module is freed with its owner") {
        // A system library that nothing else of this process has loaded.
        const wchar_t* name = nullptr;
        // The first candidate that isn't loaded yet is used; a module already loaded elsewhere
        // would stay loaded after the owner freed its reference.
        for (const wchar_t* candidate : {L"msimg32.dll", L"pdh.dll", L"dnsapi.dll", L"wtsapi32.dll", L"sfc.dll"})
            if (!GetModuleHandleW(candidate)) {
                name = candidate;
                break;
            }
        REQUIRE(name);
        CAPTURE(dt::Narrow(name));
        {
            const dt::UniqueModule module(LoadLibraryW(name));
            REQUIRE(module);
            CHECK(GetModuleHandleW(name) == module.get());
        }
        // Once the owner is gone, no module of that name is loaded.
        CHECK(GetModuleHandleW(name) == nullptr);
    }
    SUBCASE("an object selected into a device context is put back") {
        // A device context for the whole screen, taken with a null window.
        const dt::WindowDC screen(nullptr);
        REQUIRE(screen);
        // The font selected before, so that the owner's restore can be compared with it.
        const HGDIOBJ before = GetCurrentObject(screen.get(), OBJ_FONT);
        {
            const dt::SelectedObject font(screen.get(), GetStockObject(ANSI_FIXED_FONT));
            CHECK(GetCurrentObject(screen.get(), OBJ_FONT) == GetStockObject(ANSI_FIXED_FONT));
        }
        CHECK(GetCurrentObject(screen.get(), OBJ_FONT) == before);
    }
    SUBCASE("memory committed in another process is released there") {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        // A window program, waited for until it is idle: a console program's
        // start (its console host) once held the memory calls for minutes
        // on a busy machine.
        wchar_t command[] = L"notepad.exe";
        REQUIRE(CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
        const dt::UniqueHandle process(info.hProcess), thread(info.hThread);
        // Waits up to 30 seconds for the new process to become idle; the result is not checked.
        WaitForInputIdle(process.get(), 30000);
        void* address = nullptr;
        {
            // Commits 64 bytes inside the other process for the owner's lifetime.
            const dt::RemoteMemory memory(process.get(), 64);
            REQUIRE(memory);
            address = memory.get();
            const char text[] = "remote";
            char back[sizeof text] = {};
            CHECK(WriteProcessMemory(process.get(), memory.get(), text, sizeof text, nullptr));
            CHECK(ReadProcessMemory(process.get(), memory.get(), back, sizeof back, nullptr));
            CHECK(std::string(back) == "remote");
        }
        MEMORY_BASIC_INFORMATION region{};
        REQUIRE(VirtualQueryEx(process.get(), address, &region, sizeof region) != 0);
        // MEM_FREE means the region was released, not only decommitted.
        CHECK(region.State == MEM_FREE);
        // The child process is ended and waited for, so it doesn't outlive the test.
        TerminateProcess(process.get(), 0);
        WaitForSingleObject(process.get(), 10000);
    }
}
