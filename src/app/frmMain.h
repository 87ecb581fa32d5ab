#pragma once
// The main window: the task list with the finish-action row, the buttons and
// the menus.
#include <functional>
#include <string>

#include "../platform/CheckListBox.h"
#include "../platform/WindowBase.h"

namespace dt {

class frmMain : public WindowBase {
public:
    enum : int {
        IdLabel = 100,
        IdLstTask,
        IdCmdMoveUp,
        IdCmdSetting,
        IdCmdMoveDown,
        IdCmdRun,
        IdCmdCancel,
        IdMnuScreenSaverOff = 200,
        IdMnuAutoEnd,
        IdMnuTaskCustomTaskUsual1,  // .. +8
        IdMnuTaskRescan = IdMnuTaskCustomTaskUsual1 + 9,
        IdMnuLogWindowShow,
        IdMnuHelpShow,
        IdMnuHomePage,
        IdMnuAbout,
    };

    // showLog: shows the log window; unloaded: called once the window has
    // unloaded (saved and released everything), to end the program.
    frmMain(std::function<void()> showLog, std::function<void()> unloaded);

    // Creates the window and runs its load; the window is shown by the caller.
    bool Load();
    // Saves, releases the task list and ends the program.
    void Unload();

    void TaskListInitialize();
    void LoadMainSettings();
    void SaveMainSettings();
    void ShowFinishLabel();
    void RowClick();

    CheckListBox& TaskList() { return lstTask_; }
    short FinishRow() const { return finishRow_; }
    bool MenuChecked(int id) const;
    void SetMenuChecked(int id, bool checked);
    HWND Control(int id) const { return GetDlgItem(Handle(), id); }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateControls();
    void OnCommand(int id, int code);
    void RelabelCustomTaskMenu(bool setTicks);

    std::function<void()> showLog_;
    std::function<void()> unloaded_;
    CheckListBox lstTask_;
    HMENU customMenu_ = nullptr;
    short finishRow_ = 0;
    bool unloaded_done_ = false;
};

}  // namespace dt
