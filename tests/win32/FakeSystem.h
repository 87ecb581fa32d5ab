#pragma once
// Records what the program asks of the system instead of doing it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/SystemActions.h"
#include "platform/TextConv.h"

namespace dttest {

struct FakeSystem : dt::SystemActions {
    std::vector<std::string> Journal;
    std::vector<std::string> Messages;  // texts of message boxes
    std::vector<UINT> Icons;
    std::function<void()> OnMessage;  // while a message box would be open
    std::function<void()> OnCall;     // at every call
    std::optional<uint32_t> Refusal;  // the error of a refused exit or standby
    bool TextHandler = true;          // whether a program opens text files
    std::string LocalAppData;         // the user's local application data folder

    void Record(const std::string& entry) {
        Journal.push_back(entry);
        if (OnCall) OnCall();
    }
    std::optional<uint32_t> ExitWindowsWithFlags(uint32_t flags) override {
        Record("exit " + std::to_string(flags));
        return Refusal;
    }
    // What the session does after an exit the system took: ended, as the
    // default (the real program would be gone), cancelled or not ended.
    std::vector<dt::SessionEndResult> SessionEnds;  // one per wait, then Ended
    int SessionWaits = 0;
    dt::SessionEndResult WaitForSessionEnd(uint32_t) override {
        const size_t at = static_cast<size_t>(SessionWaits++);
        return at < SessionEnds.size() ? SessionEnds[at] : dt::SessionEndResult::Ended;
    }
    std::optional<uint32_t> StandbyWindows(bool force) override {
        Record(std::string("standby ") + (force ? "forced" : "normal"));
        return Refusal;
    }
    void KeepSystemAwake(bool awake) override { Record(awake ? "awake on" : "awake off"); }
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
    void OpenAsTextFile(HWND, const std::string& file) override { Journal.push_back("open as text " + file); }
    bool HasTextFileProgram() override { return TextHandler; }
    std::string LocalAppDataFolder() override { return LocalAppData; }
    void Beep() override { Journal.push_back("beep"); }
    // The user's last input as the system tells it, one value per question,
    // then the last again.
    std::vector<uint32_t> InputTicks;
    size_t InputAsked = 0;
    uint32_t LastInputTick() override {
        if (InputTicks.empty()) return 0;
        const size_t at = InputAsked++;
        return InputTicks[at < InputTicks.size() ? at : InputTicks.size() - 1];
    }
    // "attention <window's title>".
    void CallAttention(HWND window) override {
        wchar_t title[256] = {};
        GetWindowTextW(window, title, 256);
        Journal.push_back("attention " + dt::Narrow(title));
    }
    // The taskbar button's states and values, in order: "normal 1/3", "error 2/3", "none".
    std::vector<std::string> Taskbar;
    void ShowTaskbarProgress(HWND, dt::TaskbarState state, uint32_t done, uint32_t total) override {
        if (state == dt::TaskbarState::None) return Taskbar.push_back("none");
        Taskbar.push_back(std::string(state == dt::TaskbarState::Error ? "error " : "normal ") +
                          std::to_string(done) + "/" + std::to_string(total));
    }
};

}  // namespace dttest
