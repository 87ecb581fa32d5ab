// What an administrator sets by policy: read from the registry, used in
// place of the user's values, shown greyed with a word why, never written
// back, and read again when the system says policies changed.
#include <doctest/doctest.h>

#include "MainWindowFixture.h"
#include "ModalScript.h"
#include "app/frmFinish.h"
#include "app/frmTimeLimit.h"
#include "core/RegistryPolicies.h"
#include "platform/TextConv.h"

using namespace dttest;
using dt::frmMain;

namespace {

const wchar_t* const kPolicyKey = L"Software\\Policies\\Dusktender";

void PutPolicy(HKEY root, const wchar_t* section, const wchar_t* name, const std::wstring& text) {
    HKEY key = nullptr;
    const std::wstring path = std::wstring(kPolicyKey) + L"\\" + section;
    REQUIRE(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) ==
            ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

void PutPolicyNumber(HKEY root, const wchar_t* section, const wchar_t* name, DWORD number) {
    HKEY key = nullptr;
    const std::wstring path = std::wstring(kPolicyKey) + L"\\" + section;
    REQUIRE(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) ==
            ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    RegCloseKey(key);
}

void RemovePolicies() {
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
        for (const wchar_t* section : {L"Settings", L"Chkdsk"})
            RegDeleteKeyW(root, (std::wstring(kPolicyKey) + L"\\" + section).c_str());
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) RegDeleteKeyW(root, kPolicyKey);
}

std::string Note(HWND form) { return dt::GetWindowTextUtf8(GetDlgItem(form, dt::ModalForm::IdLblFormNote)); }

// As the registry's: what the administrator changes is seen only when the
// snapshot is taken again.
struct StagedPolicies : dt::PolicySource {
    dt::MemoryPolicies seen, next;
    std::optional<std::string> Value(const std::string& section, const std::string& key) const override {
        return seen.Value(section, key);
    }
    bool Reload() override {
        const bool changed = !(seen == next);
        seen = next;
        return changed;
    }
};

bool MenuGreyed(HWND window, int id) { return (GetMenuState(GetMenu(window), id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

}  // namespace

TEST_CASE("registry policies: every section of both roots, the computer's over the user's, texts and numbers, read again") {
    RemovePolicies();
    PutPolicy(HKEY_CURRENT_USER, L"Settings", L"FinishAction", L"2");
    PutPolicy(HKEY_CURRENT_USER, L"Settings", L"Force", L"True");
    PutPolicy(HKEY_LOCAL_MACHINE, L"Settings", L"FinishAction", L"1");
    PutPolicyNumber(HKEY_LOCAL_MACHINE, L"Settings", L"RunTimeLimit", 240);
    PutPolicy(HKEY_LOCAL_MACHINE, L"Chkdsk", L"RunEnabled", L"True");
    dt::RegistryPolicies policies;
    CHECK(policies.Value("settings", "finishaction") == "1");
    CHECK(policies.Value("Settings", "Force") == "True");
    CHECK(policies.Value("Settings", "RunTimeLimit") == "240");
    CHECK(policies.Value("Chkdsk", "RunEnabled") == "True");
    CHECK_FALSE(policies.Value("Settings", "AutoEnd"));

    RegDeleteKeyW(HKEY_LOCAL_MACHINE, (std::wstring(kPolicyKey) + L"\\Settings").c_str());
    CHECK(policies.Value("Settings", "FinishAction") == "1");  // a snapshot until read again
    policies.Reload();
    CHECK(policies.Value("Settings", "FinishAction") == "2");
    CHECK_FALSE(policies.Value("Settings", "RunTimeLimit"));
    RemovePolicies();
}

TEST_CASE("policies in the dialogs: what a policy sets is shown greyed with the word why, and OK keeps it out of the store") {
    MainFixture f;
    f.store->Write("Dusktender", "Settings", "Force", "False");
    f.store->Write("Dusktender", "Settings", "RunTimeLimit", "30");
    f.policies->Set("Settings", "Force", "True");
    f.policies->Set("Settings", "RunTimeLimit", "240");
    dt::frmMain& main = f.Load();
    CHECK(main.Night().Finish().Force);

    main.TaskList().Select(main.FinishRow());
    bool forceEnabled = true, actionEnabled = false, countdownEnabled = false;
    std::string finishNote;
    ModalScript finish({ActIn(L"DusktenderForm", "終了動作の設定", [&](HWND dialog) {
        forceEnabled = IsWindowEnabled(GetDlgItem(dialog, dt::frmFinish::IdChkForce)) != FALSE;
        actionEnabled = IsWindowEnabled(GetDlgItem(dialog, dt::frmFinish::IdOptAction0 + 1)) != FALSE;
        countdownEnabled = IsWindowEnabled(GetDlgItem(dialog, dt::frmFinish::IdTxtCountdown)) != FALSE;
        finishNote = Note(dialog);
        PostClick(dialog, IDOK);
    })});
    SendMessageW(main.Handle(), WM_COMMAND, MAKEWPARAM(frmMain::IdCmdSetting, BN_CLICKED), 0);
    CHECK(finish.Done());
    CHECK_FALSE(forceEnabled);
    CHECK(actionEnabled);
    CHECK(countdownEnabled);
    CHECK(finishNote == "管理者によって設定されています");

    bool taskEnabled = false, runEnabled = true;
    std::string runShown, limitNote;
    ModalScript limits({ActIn(L"DusktenderForm", "タスクの時間制限", [&](HWND dialog) {
        taskEnabled = IsWindowEnabled(GetDlgItem(dialog, dt::frmTimeLimit::IdTxtMinutes)) != FALSE;
        runEnabled = IsWindowEnabled(GetDlgItem(dialog, dt::frmTimeLimit::IdTxtRunMinutes)) != FALSE;
        runShown = dt::GetWindowTextUtf8(GetDlgItem(dialog, dt::frmTimeLimit::IdTxtRunMinutes));
        limitNote = Note(dialog);
        PostClick(dialog, IDOK);
    })});
    SendMessageW(main.Handle(), WM_COMMAND, MAKEWPARAM(frmMain::IdMnuTaskTimeLimit, 0), 0);
    CHECK(limits.Done());
    CHECK(taskEnabled);
    CHECK_FALSE(runEnabled);
    CHECK(runShown == "240");
    CHECK(limitNote == "管理者によって設定されています");

    main.Unload();
    CHECK(f.store->Read("Dusktender", "Settings", "Force", "") == "False");
    CHECK(f.store->Read("Dusktender", "Settings", "RunTimeLimit", "") == "30");
}

TEST_CASE("policies in the main window: a fixed tick refuses with the word why; a policy change read again at once") {
    MainFixture f;
    auto policies = std::make_shared<StagedPolicies>();
    const auto policySeam = dt::PolicySeam.Override(policies);
    f.store->Write("Dusktender", "Settings", "RunShutdown", "False");
    policies->next.Set("Settings", "RunShutdown", "True");
    policies->next.Set("Settings", "AutoEnd", "True");
    policies->Reload();
    f.Add("A", true, 0, true);
    dt::frmMain& main = f.Load();
    const int finishRow = main.FinishRow();
    CHECK(main.TaskList().Checked(finishRow));
    CHECK(main.TaskList().Fixed(finishRow));
    CHECK(main.MenuChecked(frmMain::IdMnuAutoEnd));
    CHECK(MenuGreyed(main.Handle(), frmMain::IdMnuAutoEnd));
    CHECK_FALSE(MenuGreyed(main.Handle(), frmMain::IdMnuScreenSaverOff));

    main.TaskList().Select(finishRow);
    SendMessageW(main.TaskList().Handle(), WM_KEYDOWN, VK_SPACE, 0);
    CHECK(main.TaskList().Checked(finishRow));
    CHECK(main.Status().Line().Head == "管理者によって設定されています");
    // The menu's command does not change what a policy sets either.
    SendMessageW(main.Handle(), WM_COMMAND, MAKEWPARAM(frmMain::IdMnuAutoEnd, 0), 0);
    CHECK(main.MenuChecked(frmMain::IdMnuAutoEnd));

    // The administrator takes the policies back: the user's own values return.
    policies->next.Remove("Settings", "RunShutdown");
    policies->next.Remove("Settings", "AutoEnd");
    policies->next.Set("Settings", "ScreenSaverOff", "False");
    SendMessageW(main.Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Policy"));
    CHECK_FALSE(main.TaskList().Checked(main.FinishRow()));
    CHECK_FALSE(main.TaskList().Fixed(main.FinishRow()));
    CHECK_FALSE(main.MenuChecked(frmMain::IdMnuAutoEnd));
    CHECK_FALSE(MenuGreyed(main.Handle(), frmMain::IdMnuAutoEnd));
    CHECK_FALSE(main.MenuChecked(frmMain::IdMnuScreenSaverOff));
    CHECK(MenuGreyed(main.Handle(), frmMain::IdMnuScreenSaverOff));
    CHECK(f.store->Read("Dusktender", "Settings", "RunShutdown", "") == "False");
    CHECK(f.store->Read("Dusktender", "Settings", "AutoEnd", "<absent>") != "True");
}
