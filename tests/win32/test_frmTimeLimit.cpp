#include <doctest/doctest.h>

#include <set>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "ModalScript.h"
#include "app/frmTimeLimit.h"
#include "platform/TextConv.h"

using namespace dttest;
using dt::frmTimeLimit;
using dt::GetWindowTextUtf8;
using dt::SetWindowTextUtf8;

namespace {

const char* const kCaption = "タスクの時間制限";

HWND ShownDialog() { return FindShown(L"DusktenderForm", kCaption); }

std::string Stored(MainFixture& f) { return f.store->Read("Dusktender", "Settings", "TaskTimeLimit", "<absent>"); }

std::vector<std::string> OptionsMenuItems(HWND window) {
    HMENU options = GetSubMenu(GetMenu(window), 0);
    std::vector<std::string> items;
    for (int i = 0; i < GetMenuItemCount(options); ++i) {
        wchar_t text[128] = L"";
        GetMenuStringW(options, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        items.push_back(dt::Narrow(text));
    }
    return items;
}

}  // namespace

TEST_CASE("time-limit dialog: an item of the options menu opens it on the stored minutes; OK stores") {
    MainFixture f;
    dt::frmMain& main = f.Load();
    const std::vector<std::string> items = OptionsMenuItems(main.Handle());
    // The two dialogs of the night, last, after the two ticks.
    REQUIRE(items.size() == 4);
    CHECK(items[2] == "タスクの時間制限(&L)...");
    CHECK(items[3] == "スケジュール設定(&C)...");
    std::set<char> mnemonics;  // Alt and the letter must reach one item only
    for (const std::string& item : items) {
        const size_t at = item.find('&');
        REQUIRE(at + 1 < item.size());
        CHECK(mnemonics.insert(static_cast<char>(toupper(item[at + 1]))).second);
    }

    struct Case {
        const char* stored;  // nullptr: absent
        const char* shown;
        const char* typed;
        const char* saved;
    };
    const Case cases[] = {{nullptr, "0", " 45 ", "45"}, {"30", "30", "0", "0"}, {"-7", "0", "１２０", "120"}};
    for (const Case& c : cases) {
        CAPTURE(c.typed);
        if (c.stored) f.store->Write("Dusktender", "Settings", "TaskTimeLimit", c.stored);
        std::string label, shown;
        bool modal = false;
        ModalScript script({ActIn(L"DusktenderForm", kCaption, [&](HWND dialog) {
            label = GetWindowTextUtf8(GetDlgItem(dialog, frmTimeLimit::IdLblMinutes));
            shown = GetWindowTextUtf8(GetDlgItem(dialog, frmTimeLimit::IdTxtMinutes));
            modal = !IsWindowEnabled(main.Handle());
            SetWindowTextUtf8(GetDlgItem(dialog, frmTimeLimit::IdTxtMinutes), c.typed);
            PostClick(dialog, IDOK);
        })});
        f.Menu(dt::frmMain::IdMnuTaskTimeLimit);
        CHECK(script.Done());
        CHECK(label == "1 つのタスクの時間制限（分、0 は制限なし）:");
        CHECK(shown == c.shown);
        CHECK(modal);
        CHECK(Stored(f) == c.saved);
        CHECK(ShownDialog() == nullptr);
        CHECK(IsWindowEnabled(main.Handle()));
    }
}

TEST_CASE("time-limit dialog: Cancel, Escape and the close box store nothing") {
    MainFixture f;
    dt::frmMain& main = f.Load();
    f.store->Write("Dusktender", "Settings", "TaskTimeLimit", "30");
    struct Case {
        const char* how;
        void (*close)(HWND dialog);
    };
    const Case cases[] = {
        {"Cancel", [](HWND dialog) { PostClick(dialog, IDCANCEL); }},
        {"Escape", [](HWND dialog) {
             PostMessageW(GetDlgItem(dialog, frmTimeLimit::IdTxtMinutes), WM_KEYDOWN, VK_ESCAPE, 0);
         }},
        {"close box", [](HWND dialog) { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Case& c : cases) {
        CAPTURE(c.how);
        ModalScript script({ActIn(L"DusktenderForm", kCaption, [&](HWND dialog) {
            SetWindowTextUtf8(GetDlgItem(dialog, frmTimeLimit::IdTxtMinutes), "5");
            c.close(dialog);
        })});
        f.Menu(dt::frmMain::IdMnuTaskTimeLimit);
        CHECK(script.Done());
        CHECK(Stored(f) == "30");
        CHECK(ShownDialog() == nullptr);
    }
    (void)main;
}

TEST_CASE("time-limit dialog: OK on a negative number, a non-number or nothing is refused; the dialog stays open") {
    MainFixture f;
    f.Load();
    f.store->Write("Dusktender", "Settings", "TaskTimeLimit", "30");
    std::vector<bool> openWhileRefused;
    f.system->OnMessage = [&] { openWhileRefused.push_back(ShownDialog() != nullptr); };
    const char* const refused[] = {"-1", "三十", "10分", ""};
    std::vector<ModalScript::Step> steps;
    size_t count = 0;
    for (const char* typed : refused) {
        steps.push_back(ActIn(L"DusktenderForm", kCaption, [typed](HWND dialog) {
            SetWindowTextUtf8(GetDlgItem(dialog, frmTimeLimit::IdTxtMinutes), typed);
            PostClick(dialog, IDOK);
        }));
        // Refused: the dialog is still there for the next try.
        const size_t refusals = ++count;
        steps.push_back([&f, refusals] { return f.system->Messages.size() >= refusals && ShownDialog(); });
    }
    steps.push_back(ActIn(L"DusktenderForm", kCaption, [](HWND dialog) {
        SetWindowTextUtf8(GetDlgItem(dialog, frmTimeLimit::IdTxtMinutes), "90");
        PostClick(dialog, IDOK);
    }));
    ModalScript script(steps);
    f.Menu(dt::frmMain::IdMnuTaskTimeLimit);
    CHECK(script.Done());
    const std::string wrong = "時間制限には 0 以上の整数（分）を指定してください。";
    CHECK(f.system->Messages == std::vector<std::string>{wrong, wrong, wrong, "時間制限が指定されていません。"});
    CHECK(f.Count(std::string("message ") + kCaption) == 4);  // titled with the dialog's caption
    CHECK(f.system->Icons == std::vector<UINT>(4, MB_ICONEXCLAMATION));
    CHECK(openWhileRefused == std::vector<bool>(4, true));
    CHECK(Stored(f) == "90");
}

TEST_CASE("time-limit dialog: the whole run's limit in its second field; OK stores RunTimeLimit, refuses a bad one") {
    MainFixture f;
    f.Load();
    f.store->Write("Dusktender", "Settings", "TaskTimeLimit", "30");
    f.store->Write("Dusktender", "Settings", "RunTimeLimit", "480");
    std::string label, shown;
    ModalScript script({
        ActIn(L"DusktenderForm", kCaption,
              [&](HWND dialog) {
                  label = GetWindowTextUtf8(GetDlgItem(dialog, frmTimeLimit::IdLblRunMinutes));
                  shown = GetWindowTextUtf8(GetDlgItem(dialog, frmTimeLimit::IdTxtRunMinutes));
                  SetWindowTextUtf8(GetDlgItem(dialog, frmTimeLimit::IdTxtRunMinutes), "八時間");
                  PostClick(dialog, IDOK);
              }),
        [&f] { return !f.system->Messages.empty() && ShownDialog(); },
        ActIn(L"DusktenderForm", kCaption,
              [](HWND dialog) {
                  SetWindowTextUtf8(GetDlgItem(dialog, frmTimeLimit::IdTxtRunMinutes), " ６００ ");
                  PostClick(dialog, IDOK);
              }),
    });
    f.Menu(dt::frmMain::IdMnuTaskTimeLimit);
    CHECK(script.Done());
    CHECK(label == "実行全体の時間制限（分、0 は制限なし）:");
    CHECK(shown == "480");
    CHECK(f.system->Messages == std::vector<std::string>{"時間制限には 0 以上の整数（分）を指定してください。"});
    CHECK(f.store->Read("Dusktender", "Settings", "RunTimeLimit", "") == "600");
    CHECK(Stored(f) == "30");
}
