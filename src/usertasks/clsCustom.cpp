#include "usertasks/clsCustom.h"

#include <windows.h>

#include "platform/ValueText.h"
#include "tasks/ToolRun.h"
#include "usertasks/basCustom.h"
#include "usertasks/frmCustom.h"

namespace dt {

clsCustom::~clsCustom() {
    try {
        PrivateSaveSetting();
    } catch (...) {
        // A slot going away must not take the program with it.
    }
}

std::string clsCustom::Number() const { return std::to_string(number_); }

void clsCustom::Number(const std::string& text) {
    number_ = TextToInt32(text, 0);
    PrivateReadSetting();
}

uint32_t clsCustom::LoadSlot(int32_t number) {
    number_ = number;
    if (number_ == 0) return 0;
    if (const CustomSlot* unsaved = UnsavedCustomSlot(number_)) {
        slot_ = *unsaved;
        stored_.reset();
        return 0;
    }
    uint32_t error = 0;
    slot_ = LoadCustomSlot(CustomIniFile(), CustomTaskIniPath, number_, &error);
    if (error == 0)
        stored_ = slot_;  // every key is in the file now
    else
        stored_.reset();
    return error;
}

std::string clsCustom::SupportedSoftName(int16_t index) const {
    return index == 0 || index == 1 ? slot_.TaskName : std::string();
}

void clsCustom::PrivateReadSetting() {
    if (number_ == 0) return;
    slot_ = ReadCustomSlot(CustomIniFile(), CustomTaskIniPath, number_);
    stored_.reset();  // a missing key reads as its default
}

uint32_t clsCustom::WriteSlot(bool changesOnly) {
    const uint32_t error =
        changesOnly && stored_ ? SaveCustomSlotChanges(CustomIniFile(), CustomTaskIniPath, number_, slot_, *stored_)
                               : SaveCustomSlot(CustomIniFile(), CustomTaskIniPath, number_, slot_);
    KeepUnsavedCustomSlot(number_, slot_, error);
    if (error == 0)
        stored_ = slot_;
    else
        stored_.reset();
    return error;
}

// Before every run and at the end: only what changed is written, so the
// file the night reads is the one the user left.
void clsCustom::PrivateSaveSetting() {
    if (number_ == 0) return;
    // Nothing written proves nothing about the file: a failure said before stays said.
    if (stored_ && *stored_ == slot_) return;
    NoteCustomTaskSave(WriteSlot(true));
}

bool clsCustom::SaveSettingNow(HWND owner) {
    if (number_ == 0) return true;
    const uint32_t error = WriteSlot();
    if (error != 0)
        SayCustomTaskSaveFailed(owner, error);
    else
        NoteCustomTaskSave(0);
    return error == 0;
}

TaskOutcome clsCustom::Run(RunContext& run) {
    // A slot in use without a command line runs nothing. Otherwise started,
    // logged and limited as the built-in tasks' tools are; whatever the
    // program returns, the run goes on with the next task.
    if (slot_.CommandLine.empty()) return {};
    return RunTool(run, slot_.CommandLine);
}

void clsCustom::ShowSetting() {
    frmCustom form;
    // The window the user asked from (the main window) owns the dialog, and
    // any message about storing what it gave.
    const HWND owner = GetActiveWindow();
    if (!form.Load(owner)) return;
    form.TaskNameText(slot_.TaskName);
    form.ExecCommandText(slot_.CommandLine);
    if (!form.ShowWindow()) return;
    // As typed, surrounding spaces and all.
    slot_.TaskName = form.TaskNameText();
    slot_.CommandLine = form.ExecCommandText();
    form.Destroy();
    SaveSettingNow(owner);
}

}  // namespace dt
