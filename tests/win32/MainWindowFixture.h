#pragma once
// A main window over fake tasks, a memory store and a fake system.
#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeSystem.h"
#include "WinTestSupport.h"
#include "app/LastRunLog.h"
#include "app/FinishActionRules.h"
#include "app/NightGuard.h"
#include "core/Policies.h"
#include "core/SettingsStore.h"
#include "core/basApps.h"
#include "app/frmMain.h"
#include "common/FakeTask.h"

namespace dttest {

// Records each guard a run would start, instead of starting one.
struct FakeGuardLauncher : dt::GuardLauncher {
    std::vector<dt::GuardPlan> Plans;
    bool Launch(const dt::GuardPlan& plan) override {
        Plans.push_back(plan);
        return true;
    }
};

struct MainFixture {
    std::shared_ptr<dt::MemorySettingsStore> store = std::make_shared<dt::MemorySettingsStore>();
    std::shared_ptr<FakeSystem> system = std::make_shared<FakeSystem>();
    dt::Seam<dt::SettingsStore>::ScopedOverride storeSeam{dt::SettingsStoreSeam, store};
    std::shared_ptr<dt::MemoryPolicies> policies = std::make_shared<dt::MemoryPolicies>();
    dt::Seam<dt::PolicySource>::ScopedOverride policySeam{dt::PolicySeam, policies};
    dt::Seam<dt::SystemActions>::ScopedOverride systemSeam{dt::SystemActionsSeam, system};
    std::shared_ptr<FakeGuardLauncher> guards = std::make_shared<FakeGuardLauncher>();
    dt::Seam<dt::GuardLauncher>::ScopedOverride guardSeam{dt::GuardLauncherSeam, guards};
    std::vector<std::shared_ptr<FakeTask>> tasks;
    LogCapture log;
    int unloads = 0, unloadsDuringRun = 0, logShown = 0;
    // What the program does as a run starts: a line when the record cannot be written.
    std::function<std::optional<std::string>()> beginRunRecord;
    std::unique_ptr<dt::frmMain> main;

    MainFixture() {
        ResetProgramGlobals();
        // The finish action comes at once here; its countdown has tests of its own.
        store->Write("Dusktender", "Settings", "FinishCountdown", "0");
    }
    ~MainFixture() {
        main.reset();
        ResetProgramGlobals();
    }
    FakeTask& Add(const char* name, bool exist, int16_t listIndex = -1, bool ticked = false,
                  dt::TaskKind kind = dt::KindPlugin) {
        tasks.push_back(std::make_shared<FakeTask>(name, exist, listIndex, ticked, kind));
        dt::AppendTask(tasks.back());
        return *tasks.back();
    }
    dt::frmMain& Load(bool autoRun = false) {
        main = std::make_unique<dt::frmMain>([this] { ++logShown; },
                                             [this](bool duringRun) {
                                                 ++unloads;
                                                 if (duringRun) ++unloadsDuringRun;
                                             },
                                             [this]() -> std::optional<std::string> {
                                                 if (beginRunRecord) return beginRunRecord();
                                                 return std::nullopt;
                                             });
        // As the program's start-up hands it over.
        main->SetLastRun(dt::LastRunReportLine(dt::ReadLastRunRecord()));
        REQUIRE(main->Load(autoRun));
        if (main->Handle()) ShowWindow(main->Handle(), SW_SHOWNOACTIVATE);
        return *main;
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int i = 0; i < main->TaskList().Count(); ++i) rows.push_back(main->TaskList().Text(i));
        return rows;
    }
    bool Enabled(int id) { return IsWindowEnabled(main->Control(id)) != FALSE; }
    bool Visible(int id) { return IsWindowVisible(main->Control(id)) != FALSE; }
    std::string Caption() { return dt::GetWindowTextUtf8(main->Handle()); }
    // A press of a button, as the button reports it to the window.
    void Click(int id) {
        SendMessageW(main->Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(main->Control(id)));
    }
    void Menu(int id) { SendMessageW(main->Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // A row ticked or unticked as the user does it: selected, then the space bar.
    void Tick(int row, bool ticked) {
        dt::CheckListBox& list = main->TaskList();
        list.Select(row);
        SendMessageW(main->Handle(), WM_COMMAND, MAKEWPARAM(dt::frmMain::IdLstTask, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list.Handle()));
        if (list.Checked(row) != ticked) SendMessageW(list.Handle(), WM_KEYDOWN, VK_SPACE, 0);
    }
    int Count(const std::string& entry) {
        return static_cast<int>(std::count(system->Journal.begin(), system->Journal.end(), entry));
    }
};

}  // namespace dttest
