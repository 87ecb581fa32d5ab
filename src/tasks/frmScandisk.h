#pragma once
// Settings dialog of the ScanDisk task: Sage mode (ScanDisk's own numbered
// settings) or command mode (drives, repair, all hard disks).
#include <cstdint>

#include "tasks/DriveListForm.h"

namespace dt {

class frmScandisk : public DriveListForm {
public:
    const char* HelpPage() const override { return "builtin.htm#scandisk"; }
    enum : int {
        IdOptMode0 = 100,
        IdOptMode1,
        IdCmdScandiskSetting,
        IdLbl1,
        IdLbl0,
        IdLstDrive,
        IdChkAllHDD,
        IdChkAuto,
        IdCmdScandisk,
        IdLbl2,
        IdLbl3,
    };
    bool Load(HWND owner);
    // Selects the option of the mode and enables the controls to match; a
    // mode without an option selects none and changes nothing else.
    void SelectMode(int16_t mode);
    // The index of the selected option; -1 when none is selected.
    int16_t SelectedMode() const;

protected:
    void OnControl(int id, int code) override;

private:
    // Starts a ScanDisk and waits for it, the dialog disabled meanwhile,
    // then brings the dialog back to the front.
    void RunScandiskFromDialog(const std::string& commandLine);
};

}  // namespace dt
