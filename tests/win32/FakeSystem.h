#pragma once
// Records what the program asks of the system instead of doing it.
#include <functional>
#include <string>
#include <vector>

#include "core/SystemActions.h"

namespace dttest {

struct FakeSystem : dt::SystemActions {
    std::vector<std::string> Journal;
    std::vector<std::string> Messages;  // texts of message boxes
    std::vector<UINT> Icons;
    std::function<void()> OnMessage;  // while a message box would be open
    std::function<void()> OnCall;     // at every call

    void Record(const std::string& entry) {
        Journal.push_back(entry);
        if (OnCall) OnCall();
    }
    int ExitWindowsWithFlags(uint32_t flags) override {
        Record("exit " + std::to_string(flags));
        return 1;
    }
    void StandbyWindows(bool force) override { Record(std::string("standby ") + (force ? "forced" : "normal")); }
    void SetScreenSaveActive(bool active) override { Record(active ? "saver on" : "saver off"); }
    void ShowMessage(HWND, const std::string& text, const std::string& title, UINT icon) override {
        Record("message " + title);
        Messages.push_back(text);
        Icons.push_back(icon);
        if (OnMessage) OnMessage();
    }
    void ShellOpen(HWND, const std::string& file, const std::string& folder) override {
        Journal.push_back("open " + file + " in " + folder);
    }
    void Beep() override { Journal.push_back("beep"); }
};

}  // namespace dttest
