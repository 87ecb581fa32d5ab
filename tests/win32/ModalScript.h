#pragma once
// Drives modal windows from inside a test: once a modal loop blocks the test
// (a form's ShowModal, a message box, a common dialog, the folder browser, a
// wait that serves messages), a thread timer is the only way in. Steps run
// one per tick, inside whatever modal loop is open; a step returns false to
// be tried again at the next tick. A step that never succeeds gives up and
// closes the thread's shown windows, so a broken test fails instead of
// hanging.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace dttest {

class ModalScript {
public:
    using Step = std::function<bool()>;
    explicit ModalScript(std::vector<Step> steps);
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;
    // Every step ran and succeeded.
    bool Done() const { return next_ == steps_.size() && !gaveUp_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void GiveUp();
    static inline ModalScript* current_ = nullptr;
    std::vector<Step> steps_;
    UINT_PTR timer_ = 0;
    size_t next_ = 0;
    int tries_ = 0;
    bool busy_ = false, gaveUp_ = false;
};

// A shown top-level window of the class (nullptr: any) with that exact title.
HWND FindShown(const wchar_t* className, const std::string& title);
// A shown top-level window of this thread of the class, whatever its title:
// for system dialogs whose caption depends on the system's version.
HWND FindShown(const wchar_t* className);
// A click on a button, as the button reports it to its window.
void PostClick(HWND window, int id);
// A step that waits for the shown window found by class and title and then
// hands it to action.
ModalScript::Step ActIn(const wchar_t* className, const std::string& title, std::function<void(HWND)> action);
// A step that clicks button id of the shown window found by class and title.
ModalScript::Step ClickIn(const wchar_t* className, const std::string& title, int id);

}  // namespace dttest
