// Keys every window answers the same way: F1 opens the help at the
// window's own page (through the program's message loop), and each
// window's Alt+letter keys are its own (no letter twice, every button with one).
#include <doctest/doctest.h>

#include <functional>
#include <map>
#include <memory>

#include "MainWindowFixture.h"
#include "RecordingHelp.h"
#include "about/frmAbout.h"
#include "app/frmCountdown.h"
#include "app/frmFinish.h"
#include "app/frmLog.h"
#include "app/frmSchedule.h"
#include "app/frmTimeLimit.h"
#include "platform/MessagePump.h"
#include "platform/TextConv.h"
#include "tasks/frmChkdsk.h"
#include "tasks/frmDefragXP.h"
#include "tasks/frmNortonAntiVirus.h"
#include "tasks/frmScandisk.h"
#include "usertasks/frmCustom.h"

using namespace dttest;

namespace {

using MakeWindow = std::function<std::unique_ptr<dt::WindowBase>(HWND owner)>;

template <class Form>
MakeWindow Loaded() {
    return [](HWND owner) {
        auto form = std::make_unique<Form>();
        REQUIRE(form->Load(owner));
        return form;
    };
}

struct Window {
    const char* name;
    MakeWindow make;  // nullptr: the main window itself
    const char* page;
};

const Window kWindows[] = {
    {"main window", nullptr, "mainwindow.htm"},
    {"log",
     [](HWND) {
         auto log = std::make_unique<dt::frmLog>();
         REQUIRE(log->CreateWindowNow());
         return std::unique_ptr<dt::WindowBase>(std::move(log));
     },
     "log.htm"},
    {"finish action",
     [](HWND owner) {
         auto form = std::make_unique<dt::frmFinish>();
         REQUIRE(form->Load(owner, dt::FinishChoice{}));
         return std::unique_ptr<dt::WindowBase>(std::move(form));
     },
     "finish.htm"},
    {"countdown",
     [](HWND owner) {
         auto form = std::make_unique<dt::frmCountdown>();
         REQUIRE(form->Load(owner, "シャットダウン", 60));
         return std::unique_ptr<dt::WindowBase>(std::move(form));
     },
     "finish.htm#countdown"},
    {"time limit", Loaded<dt::frmTimeLimit>(), "options.htm#timelimit"},
    {"schedule", Loaded<dt::frmSchedule>(), "schedule.htm"},
    {"about", Loaded<dt::frmAbout>(), "plugin.htm"},
    {"custom task", Loaded<dt::frmCustom>(), "custom.htm"},
    {"antivirus", Loaded<dt::frmNortonAntiVirus>(), "builtin.htm#nav"},
    {"scandisk", Loaded<dt::frmScandisk>(), "builtin.htm#scandisk"},
    {"chkdsk", Loaded<dt::frmChkdsk>(), "builtin.htm#chkdsk"},
    {"XP defragmenter", Loaded<dt::frmDefragXP>(), "builtin.htm#defragxp"},
    {"snap-in defragmenter",
     [](HWND owner) {
         auto form = std::make_unique<dt::frmDefragXP>();
         REQUIRE(form->Load(owner, "builtin.htm#defragmmc"));
         return std::unique_ptr<dt::WindowBase>(std::move(form));
     },
     "builtin.htm#defragmmc"},
};

// F1 pressed in the window: posted to its first child (where the focus
// would be), or to the window itself when it has none. Every page opened,
// so that a key that opened two shows it.
std::string PageOfF1(HWND window, RecordingHelp& help) {
    help.Pages.clear();
    HWND target = GetWindow(window, GW_CHILD);
    PostMessageW(target ? target : window, WM_KEYDOWN, VK_F1, 0);
    dt::DoEvents();
    std::string pages;
    for (const std::string& page : help.Pages) pages.append(pages.empty() ? "" : " | ").append(page);
    return pages;
}

// The Alt+letter of a caption ("設定(&S)": S); none for "&&" or no '&'.
wchar_t MnemonicOf(const std::wstring& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return static_cast<wchar_t>(towupper(text[i + 1]));
    }
    return 0;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    wchar_t text[256] = L"";
    GetWindowTextW(window, text, 256);
    return text;
}

// Each Alt+letter of the window (its controls and its menu bar) with the
// captions that use it; and the buttons that have none.
struct Keys {
    std::map<wchar_t, std::vector<std::wstring>> byLetter;
    std::vector<std::wstring> buttonsWithout;
};

BOOL CALLBACK AddControlKey(HWND control, LPARAM lParam) {
    auto& keys = *reinterpret_cast<Keys*>(lParam);
    const std::wstring text = TextOf(control);
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    const bool isStatic = _wcsicmp(ClassOf(control).c_str(), L"Static") == 0;
    if (text.empty() || (isStatic && (style & SS_NOPREFIX))) return TRUE;
    if (const wchar_t letter = MnemonicOf(text)) {
        keys.byLetter[letter].push_back(text);
    } else if (_wcsicmp(ClassOf(control).c_str(), L"Button") == 0 && (style & 0xF) != BS_GROUPBOX &&
               text.size() > 1 && text != L"..." && text != L"OK" && text != L"キャンセル") {
        // OK and キャンセル have Enter and Escape; a one-character caption
        // (the arrows, which have Alt+↑ and Alt+↓, the days of the week) is
        // reached with Tab and the arrow keys.
        keys.buttonsWithout.push_back(text);
    }
    return TRUE;
}

Keys KeysOf(HWND window) {
    Keys keys;
    EnumChildWindows(window, AddControlKey, reinterpret_cast<LPARAM>(&keys));
    if (HMENU bar = GetMenu(window)) {
        for (int i = 0; i < GetMenuItemCount(bar); ++i) {
            wchar_t text[128] = L"";
            GetMenuStringW(bar, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
            if (const wchar_t letter = MnemonicOf(text)) keys.byLetter[letter].push_back(text);
        }
    }
    return keys;
}

template <class Check>
void ForEachWindow(Check check) {
    MainFixture f;
    f.Add("タスク", true, 0, true);
    dt::frmMain& main = f.Load();
    for (const Window& w : kWindows) {
        const std::string window = w.name;
        CAPTURE(window);
        std::unique_ptr<dt::WindowBase> made = w.make ? w.make(main.Handle()) : nullptr;
        check(w, made ? made->Handle() : main.Handle());
    }
}

}  // namespace

TEST_CASE("F1: each window opens the help at its own page") {
    auto help = std::make_shared<RecordingHelp>();
    auto seam = dt::HelpViewerSeam.Override(help);
    ForEachWindow([&](const Window& w, HWND window) { CHECK(PageOfF1(window, *help) == w.page); });
}

TEST_CASE("mnemonics: no Alt+letter twice in a window, and every button has one") {
    ForEachWindow([](const Window&, HWND window) {
        const Keys keys = KeysOf(window);
        for (const auto& [letter, captions] : keys.byLetter) {
            std::string all;
            for (const std::wstring& caption : captions) all.append(all.empty() ? "" : " / ").append(dt::Narrow(caption));
            CAPTURE(all);
            CHECK(captions.size() == 1);
        }
        for (const std::wstring& button : keys.buttonsWithout) {
            const std::string caption = dt::Narrow(button);
            CAPTURE(caption);
            CHECK_MESSAGE(false, "a button without an Alt+letter");
        }
    });
}
