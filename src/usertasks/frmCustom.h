#pragma once
// Settings dialog of a custom task: its name and its command line.
#include <string>

#include "tasks/TaskSettingsForm.h"

namespace dt {

class frmCustom : public TaskSettingsForm {
public:
    const char* HelpPage() const override { return "custom.htm"; }
    enum : int {
        IdLblTaskName = 100,
        IdTxtTaskName,
        IdLblExecCommand,
        IdTxtExecCommand,
        IdCmdBrowse,
    };

    // Creates the (hidden) dialog with its controls, centred on owner.
    bool Load(HWND owner);

    std::string TaskNameText() const { return GetWindowTextUtf8(Control(IdTxtTaskName)); }
    void TaskNameText(const std::string& text) { SetWindowTextUtf8(Control(IdTxtTaskName), text); }
    std::string ExecCommandText() const { return GetWindowTextUtf8(Control(IdTxtExecCommand)); }
    void ExecCommandText(const std::string& text) { SetWindowTextUtf8(Control(IdTxtExecCommand), text); }

protected:
    bool CanAccept() override;
    void OnControl(int id, int code) override;

private:
    void OnBrowse();
};

}  // namespace dt
