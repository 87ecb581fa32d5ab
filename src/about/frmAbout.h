#pragma once
// The About box: the program's name, version and copyright, the system's
// platform and version, and every plug-in task with whether it can run here.
#include <string>
#include <vector>

#include "platform/ModalForm.h"
#include "platform/WinHandles.h"

namespace dt {

// The plug-in list while the About box is open; nullptr otherwise.
extern HWND PluginListView;

class frmAbout : public ModalForm {
public:
    const char* HelpPage() const override { return "plugin.htm"; }
    enum : int {
        IdImgIcon = 100,
        IdLblName,
        IdLblVersion,
        IdLblCopyright,
        IdLblOs,
        IdLblOSPlatform,
        IdLblOSVersion,
        IdLblPlugins,
        IdLstPlugin,
    };
    ~frmAbout() override;
    bool Load(HWND owner);
    std::string Text(int id) const { return GetWindowTextUtf8(Control(id)); }
    // The rows of the plug-in list, each cell in column order.
    std::vector<std::vector<std::string>> PluginRows() const;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnRelayout() override;

private:
    void MakeFonts();
    void SetLabel(int id, const std::string& text, HFONT font);
    void FitLabel(int id);
    void CreatePluginList();
    // The list over its placeholder, its columns at the layout's scale
    // within the list's width.
    void PlacePluginList();
    UniqueGdiObject boldFont_, fixedFont_;
};

// Opens the About box modally over owner, built afresh.
void ShowAboutBox(HWND owner);

}  // namespace dt
