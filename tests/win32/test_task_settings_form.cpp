#include <doctest/doctest.h>

#include <vector>

#include "ModalScript.h"
#include "WinTestSupport.h"
#include "platform/TextConv.h"
#include "tasks/TaskSettingsForm.h"

namespace {

const dt::ControlSpec kTinyControls[] = {
    dt::OkButtonAt({1200, 1100, 1215, 375}),
    dt::CancelButtonAt({2520, 1100, 1215, 375}),
};

class TinySettingsForm : public dt::TaskSettingsForm {
public:
    int RefuseAccepts = 0;  // how many OK clicks are turned down
    int Refused = 0;

    bool Load() {
        return CreateForm(nullptr, dt::FormDesign{"設定", 4000, 2000, kTinyControls});
    }
    HWND Button(int id) const { return GetDlgItem(Handle(), id); }

protected:
    bool CanAccept() override {
        if (RefuseAccepts == 0) return true;
        --RefuseAccepts;
        ++Refused;
        return false;
    }
};

using Action = void (*)(TinySettingsForm&);

// Shows the form modally and plays the actions on it, one per tick while
// its modal loop runs.
bool Show(TinySettingsForm& form, std::vector<Action> actions) {
    std::vector<dttest::ModalScript::Step> steps;
    for (Action action : actions) {
        steps.push_back([&form, action] {
            if (!form.IsShownModal()) return false;
            action(form);
            return true;
        });
    }
    dttest::ModalScript script(std::move(steps));
    const bool accepted = form.ShowWindow();
    CHECK(script.Done());
    CHECK_FALSE(IsWindowVisible(form.Handle()));
    return accepted;
}

void ClickOK(TinySettingsForm& f) { SendMessageW(f.Button(IDOK), BM_CLICK, 0, 0); }
void ClickCancel(TinySettingsForm& f) { SendMessageW(f.Button(IDCANCEL), BM_CLICK, 0, 0); }
void PressEscape(TinySettingsForm& f) {
    PostMessageW(f.Button(IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(f.Button(IDOK), WM_KEYUP, VK_ESCAPE, 0xC0000001);
}
void CloseBox(TinySettingsForm& f) { SendMessageW(f.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }

}  // namespace

TEST_CASE("settings dialog: OK and Cancel buttons as the dialogs show them") {
    TinySettingsForm form;
    REQUIRE(form.Load());
    CHECK(dt::GetWindowTextUtf8(form.Button(IDOK)) == "&OK");
    CHECK(dt::GetWindowTextUtf8(form.Button(IDCANCEL)) == "キャンセル");
    CHECK((GetWindowLongW(form.Button(IDOK), GWL_STYLE) & BS_DEFPUSHBUTTON) == BS_DEFPUSHBUTTON);
}

TEST_CASE("settings dialog: ShowWindow is true only after OK, whatever happened in earlier showings") {
    TinySettingsForm form;
    REQUIRE(form.Load());
    struct Case {
        const char* name;
        Action step;
        bool accepted;
    };
    // Alternating, so that each showing has to set the flag afresh.
    const Case cases[] = {
        {"OK", ClickOK, true},
        {"Cancel", ClickCancel, false},
        {"OK again", ClickOK, true},
        {"Escape", PressEscape, false},
        {"OK once more", ClickOK, true},
        {"the close box", CloseBox, false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CHECK(Show(form, {c.step}) == c.accepted);
        CHECK(IsWindow(form.Handle()));
    }
}

TEST_CASE("settings dialog: a refused OK keeps the dialog open; it can still be cancelled") {
    TinySettingsForm form;
    REQUIRE(form.Load());
    form.RefuseAccepts = 1;
    CHECK(Show(form, {ClickOK, ClickOK}));
    CHECK(form.Refused == 1);

    form.RefuseAccepts = 1;
    CHECK_FALSE(Show(form, {ClickOK, ClickCancel}));
    CHECK(form.Refused == 2);
}
