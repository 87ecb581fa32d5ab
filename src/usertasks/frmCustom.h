#pragma once
// Settings dialog of a custom task: its name and its command line.
#include <string>

#include "../platform/ModalForm.h"

namespace dt {

class frmCustom : public ModalForm {
public:
    enum : int {
        IdLblTaskName = 100,
        IdTxtTaskName,
        IdLblExecCommand,
        IdTxtExecCommand,
        IdCmdBrowse,
        IdCmdOK = IDOK,
        IdCmdCancel = IDCANCEL,
    };

    // Creates the (hidden) dialog with its controls, centred on owner.
    bool Load(HWND owner);
    // Shows the dialog modally; true only when it was closed with OK.
    bool ShowWindow();

    std::string TaskNameText() const { return GetWindowTextUtf8(Control(IdTxtTaskName)); }
    void TaskNameText(const std::string& text) { SetWindowTextUtf8(Control(IdTxtTaskName), text); }
    std::string ExecCommandText() const { return GetWindowTextUtf8(Control(IdTxtExecCommand)); }
    void ExecCommandText(const std::string& text) { SetWindowTextUtf8(Control(IdTxtExecCommand), text); }
    HWND Control(int id) const { return GetDlgItem(Handle(), id); }

protected:
    void OnCommand(int id, int code) override;
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The warning that keeps the dialog open after OK: a message box with the
    // warning icon and the dialog's caption as its title.
    virtual void Warn(const std::string& text);

private:
    void OnOK();
    void OnBrowse();
    bool accepted_ = false;
    HWND lastFocus_ = nullptr;
};

}  // namespace dt
