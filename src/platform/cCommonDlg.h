#pragma once
// The open-file and save-file dialogs, in their ANSI form.
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/DialogFilter.h"

namespace dt {

class cCommonDlg {
public:
    cCommonDlg();

    HWND Form = nullptr;  // owner
    std::string DialogTitle = "Open File";
    std::string InitDir;  // the current folder when created
    int16_t FilterIndex = 0;
    int32_t flags = 0;
    bool CancelError = false;
    bool CancelButton = false;
    std::string FileName;
    std::string FileTitle = std::string(254, ' ');
    int32_t MaxFileSize = 255;
    std::string DefaultExt = std::string(1, '\0');  // present but empty
    int16_t Action = 0;
    int32_t ErrNumber = 0;

    const std::string& Filter() const { return filter_; }
    void Filter(const std::string& strNewFilter);
    // The filter as the system takes it: every "|" a NUL, closed by two NULs.
    const std::string& SystemFilter() const { return systemFilter_; }

    void ShowOpen() { Show(1); }
    void ShowSave() { Show(2); }

private:
    void Show(int16_t kind);
    std::string filter_;
    std::string systemFilter_;
};

}  // namespace dt
