#pragma once
// Settings dialog of the antivirus task: what to scan and further options.
#include <cstdint>
#include <string>

#include "tasks/TaskSettingsForm.h"

namespace dt {

class frmNortonAntiVirus : public TaskSettingsForm {
public:
    const char* HelpPage() const override { return "builtin.htm#nav"; }
    enum : int {
        IdOptPath0 = 100,
        IdOptPath1,
        IdOptPath2,
        IdTxtPath,
        IdCmdBrowse,
        IdLbl1,
        IdLbl0,
        IdTxtCommand,
        IdLbl2,
    };
    bool Load(HWND owner);
    // Selects the option of the path kind and enables the folder box to
    // match; a kind without an option selects none and changes nothing else.
    void SelectPath(int16_t path);
    // The index of the selected option; -1 when none is selected.
    int16_t SelectedPath() const;
    std::string PathText() const { return GetWindowTextUtf8(Control(IdTxtPath)); }
    void PathText(const std::string& text) { SetWindowTextUtf8(Control(IdTxtPath), text); }
    std::string CommandText() const { return GetWindowTextUtf8(Control(IdTxtCommand)); }
    void CommandText(const std::string& text) { SetWindowTextUtf8(Control(IdTxtCommand), text); }

protected:
    bool CanAccept() override;
    void OnControl(int id, int code) override;

private:
    void OnBrowse();
};

}  // namespace dt
