#include "tasks/frmNortonAntiVirus.h"

#include <shlobj.h>

#include "platform/mSHBF.h"
#include "tasks/ToolCommandLines.h"

namespace dt {

namespace {

// Designed places and sizes, in twips, in tab order.
const ControlSpec kControls[] = {
    {frmNortonAntiVirus::IdOptPath0, L"BUTTON", "FDDを除くすべてのドライブ(/&A)",
     BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 0, {120, 120, 5175, 270}},
    {frmNortonAntiVirus::IdOptPath1, L"BUTTON", "FDDを除くすべてのローカルドライブ(/&L)", BS_AUTORADIOBUTTON, 0,
     {120, 420, 5175, 270}},
    {frmNortonAntiVirus::IdOptPath2, L"BUTTON", "パス指定(&P)", BS_AUTORADIOBUTTON, 0, {120, 720, 5175, 270}},
    {frmNortonAntiVirus::IdTxtPath, L"EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, TextBoxExStyle,
     {360, 1020, 4455, 300}},
    {frmNortonAntiVirus::IdCmdBrowse, L"BUTTON", "...", BS_PUSHBUTTON | WS_TABSTOP, 0, {4920, 1020, 375, 300}},
    {frmNortonAntiVirus::IdLbl1, L"STATIC", "※複数指定するときはスペースで区切ってください", SS_LEFT, 0,
     {360, 1380, 4935, 255}},
    {frmNortonAntiVirus::IdLbl0, L"STATIC", "追加オプション(&X)", SS_LEFT, 0, {120, 1740, 2400, 255}},
    {frmNortonAntiVirus::IdTxtCommand, L"EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, TextBoxExStyle,
     {360, 2010, 4935, 300}},
    {frmNortonAntiVirus::IdLbl2, L"STATIC", "※詳しくはNorton AntiVirusのヘルプを参照してください", SS_LEFT, 0,
     {360, 2370, 4935, 255}},
    OkButtonAt({2760, 2790, 1215, 375}),
    CancelButtonAt({4080, 2790, 1215, 375}),
};
const FormDesign kDesign{"Norton AntiVirusの設定", 5415, 3285, kControls};

}  // namespace

bool frmNortonAntiVirus::Load(HWND owner) { return CreateForm(owner, kDesign); }

void frmNortonAntiVirus::SelectPath(int16_t path) {
    if (path < 0 || path > 2) return;
    CheckRadioButton(Handle(), IdOptPath0, IdOptPath2, IdOptPath0 + path);
    EnableWindow(Control(IdTxtPath), path == 2);
    EnableWindow(Control(IdCmdBrowse), path == 2);
}

int16_t frmNortonAntiVirus::SelectedPath() const {
    for (int16_t path = 0; path <= 2; ++path)
        if (Checked(IdOptPath0 + path)) return path;
    return -1;
}

bool frmNortonAntiVirus::CanAccept() {
    if (const auto problem = NortonSettingProblem(SelectedPath(), PathText())) {
        Warn(*problem);
        return false;
    }
    return true;
}

void frmNortonAntiVirus::OnControl(int id, int code) {
    if (code != BN_CLICKED) return;
    if (id >= IdOptPath0 && id <= IdOptPath2) SelectPath(static_cast<int16_t>(id - IdOptPath0));
    if (id == IdCmdBrowse) OnBrowse();
}

void frmNortonAntiVirus::OnBrowse() {
    std::string displayName;
    const std::string folder =
        BrowseForFolder(Handle(), CSIDL_DRIVES, "", 0, "フォルダを選択してください", displayName);
    if (folder.empty()) return;
    PathText(AppendQuotedFolder(PathText(), folder));
}

}  // namespace dt
