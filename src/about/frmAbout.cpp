#include "about/frmAbout.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <vector>

#include "about/AboutRules.h"
#include "about/mLstvw.h"
#include "core/basApps.h"
#include "platform/DisplayMetrics.h"
#include "platform/Fonts.h"
#include "platform/SystemLibrary.h"
#include "platform/TextConv.h"
#include "platform/Twips.h"
#include "usertasks/PlantedFiles.h"
#include "usertasks/basDLL.h"
#include "usertasks/clsDLL.h"

namespace dt {

HWND PluginListView = nullptr;

namespace {

// Designed places in twips, in tab order; labels marked "sized to their
// text" are fitted once their text is known.
const ControlSpec kControls[] = {
    {frmAbout::IdImgIcon, L"STATIC", "", SS_ICON, 0, {120, 120, 480, 480}},
    {frmAbout::IdLblName, L"STATIC", "Dusktender", SS_LEFT | SS_NOPREFIX, 0, {720, 120, 1575, 255}},
    {frmAbout::IdLblVersion, L"STATIC", "", SS_LEFT | SS_NOPREFIX, 0, {2280, 120, 3000, 255}},
    {frmAbout::IdLblCopyright, L"STATIC", "", SS_LEFT | SS_NOPREFIX, 0, {720, 360, 5000, 255}},
    {frmAbout::IdLblOs, L"STATIC", "OS情報", SS_LEFT, 0, {120, 720, 2000, 255}},
    {frmAbout::IdLblOSPlatform, L"STATIC", "", SS_LEFT | SS_NOPREFIX, 0, {240, 960, 5000, 255}},
    {frmAbout::IdLblOSVersion, L"STATIC", "", SS_LEFT | SS_NOPREFIX, 0, {240, 1200, 5000, 255}},
    {frmAbout::IdLblPlugins, L"STATIC", "プラグイン一覧", SS_LEFT, 0, {120, 1560, 2000, 255}},
    {frmAbout::IdLstPlugin, L"STATIC", "", SS_LEFT, 0, {120, 1800, 5655, 1455}},
    {IDOK, L"BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, {2280, 3360, 1335, 375}},
};
const FormDesign kDesign{"バージョン情報", 5895, 3855, kControls};

struct Column {
    const char* Header;
    int Width;  // pixels at 96 DPI
};
const Column kColumns[] = {{"対応ソフト", 150}, {"ファイル", 80}, {"使用", 40}, {"著作権", 250}};

// The labels sized to their text (the name keeps its designed size), and
// which font each one has.
enum class LabelFont { Message, Bold, Fixed };
struct SizedLabel {
    int Id;
    LabelFont Font;
};
const SizedLabel kSizedLabels[] = {
    {frmAbout::IdLblVersion, LabelFont::Bold},     {frmAbout::IdLblCopyright, LabelFont::Message},
    {frmAbout::IdLblOs, LabelFont::Message},       {frmAbout::IdLblOSPlatform, LabelFont::Fixed},
    {frmAbout::IdLblOSVersion, LabelFont::Fixed},  {frmAbout::IdLblPlugins, LabelFont::Message},
};

// The program's own version information.
struct ProgramVersion {
    uint32_t Major = 0, Minor = 0;
    std::string Comment, Copyright;
};

ProgramVersion ReadProgramVersion() {
    static const auto versionSize =
        SystemFunction<decltype(&GetFileVersionInfoSizeW)>(L"version.dll", "GetFileVersionInfoSizeW");
    static const auto versionInfo = SystemFunction<decltype(&GetFileVersionInfoW)>(L"version.dll", "GetFileVersionInfoW");
    static const auto queryValue = SystemFunction<decltype(&VerQueryValueW)>(L"version.dll", "VerQueryValueW");
    ProgramVersion version;
    if (!versionSize || !versionInfo || !queryValue) return version;
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    const DWORD size = versionSize(path, &ignored);
    if (!size) return version;
    std::vector<BYTE> data(size);
    if (!versionInfo(path, 0, size, data.data())) return version;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (queryValue(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
        version.Major = HIWORD(fixed->dwFileVersionMS);
        version.Minor = LOWORD(fixed->dwFileVersionMS);
    }
    WORD* translation = nullptr;
    if (!queryValue(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                        &length) ||
        length < 4)
        return version;
    wchar_t block[64];
    auto text = [&](const wchar_t* name) -> std::string {
        wsprintfW(block, L"\\StringFileInfo\\%04x%04x\\%s", translation[0], translation[1], name);
        wchar_t* value = nullptr;
        UINT chars = 0;
        return queryValue(data.data(), block, reinterpret_cast<void**>(&value), &chars) && value
                   ? Narrow(value)
                   : std::string();
    };
    version.Comment = text(L"Comments");
    version.Copyright = text(L"LegalCopyright");
    return version;
}

}  // namespace

frmAbout::~frmAbout() { Destroy(); }

bool frmAbout::Load(HWND owner) {
    if (!CreateForm(owner, kDesign)) return false;
    MakeFonts();
    const LRESULT icon = SendMessageW(Handle(), WM_GETICON, ICON_BIG, 0);
    SendDlgItemMessageW(Handle(), IdImgIcon, STM_SETICON, static_cast<WPARAM>(icon), 0);

    const ProgramVersion program = ReadProgramVersion();
    SetLabel(IdLblName, "Dusktender", static_cast<HFONT>(boldFont_.get()));
    SetLabel(IdLblVersion, AboutVersionLine(program.Major, program.Minor, program.Comment),
             static_cast<HFONT>(boldFont_.get()));
    SetLabel(IdLblCopyright, program.Copyright, nullptr);
    SetLabel(IdLblOs, "OS情報", nullptr);
    OSVERSIONINFOA os{};
    os.dwOSVersionInfoSize = sizeof os;  // 148 bytes
    GetVersionExA(&os);
    SetLabel(IdLblOSPlatform, OsPlatformLine(os.dwPlatformId), static_cast<HFONT>(fixedFont_.get()));
    const std::string servicePack = FromAnsi(WithoutNuls(std::string(os.szCSDVersion, sizeof os.szCSDVersion)));
    SetLabel(IdLblOSVersion, OsVersionLine(os.dwMajorVersion, os.dwMinorVersion, servicePack, os.dwBuildNumber),
             static_cast<HFONT>(fixedFont_.get()));
    SetLabel(IdLblPlugins, "プラグイン一覧", nullptr);
    ShowWindow(Control(IdLstPlugin), SW_HIDE);
    CreatePluginList();
    return true;
}

void frmAbout::MakeFonts() {
    boldFont_ = MakeFont("ＭＳ Ｐゴシック", 975, true, FontPitch::Variable, Layout().Dpi());
    fixedFont_ = MakeFont("ＭＳ ゴシック", 900, false, FontPitch::Variable, Layout().Dpi());
}

// Sets the label's text (and font) and sizes it to the text.
void frmAbout::SetLabel(int id, const std::string& text, HFONT font) {
    HWND label = Control(id);
    if (font) SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowTextUtf8(label, text);
    if (id != IdLblName) FitLabel(id);  // the name keeps its designed size
}

void frmAbout::FitLabel(int id) {
    HWND label = Control(id);
    const WindowDC dc(label);
    const SelectedObject selected(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    const std::wstring wide = Widen(GetWindowTextUtf8(label));
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &extent);
    SetWindowPos(label, nullptr, 0, 0, extent.cx + 2, extent.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The layout has put every control back to its table at the new DPI in the
// message font: the fonts of the box's own are made again for that DPI.
void frmAbout::OnRelayout() {
    MakeFonts();
    SendMessageW(Control(IdLblName), WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_.get()), FALSE);
    for (const SizedLabel& label : kSizedLabels) {
        HFONT font = label.Font == LabelFont::Bold    ? static_cast<HFONT>(boldFont_.get())
                     : label.Font == LabelFont::Fixed ? static_cast<HFONT>(fixedFont_.get())
                                                      : nullptr;
        if (font) SendMessageW(Control(label.Id), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        FitLabel(label.Id);
    }
    PlacePluginList();
}

void frmAbout::CreatePluginList() {
    InitCommonControls();
    // A tab stop after the labels: the keyboard reaches the rows (and a
    // reader reads them) as it does every other list.
    // One border, the sunken client edge: a plain border inside it drew a
    // second frame around the rows.
    PluginListView = CreateWindowExA(WS_EX_CLIENTEDGE, "SysListView32", "",
                                     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | LVS_REPORT |
                                         WS_TABSTOP | LVS_SHOWSELALWAYS,
                                     0, 0, 0, 0, Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!PluginListView) return;  // the area stays empty; the rest of the box works
    // Between the placeholder and OK in the tab order.
    SetWindowPos(PluginListView, Control(IdLstPlugin), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ListViewSetImageList(PluginListView, nullptr, LVSIL_SMALL);
    for (int i = 0; i < 4; ++i) {
        std::string header = ToAnsi(kColumns[i].Header);
        LVCOLUMNA column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = LVCFMT_LEFT;
        column.cx = kColumns[i].Width;
        column.pszText = header.data();
        column.iSubItem = i;
        ListViewInsertColumn(PluginListView, i, column);
    }
    std::vector<std::array<std::string, 4>> rows;
    for (const clsTaskList& entry : TaskLists) {
        if (entry.TaskType() != KindPlugin) continue;
        const auto plugin = std::dynamic_pointer_cast<clsDLL>(entry.Class());
        if (!plugin) continue;
        rows.push_back({plugin->SupportedSoftName(0), plugin->FileName(), plugin->Exist() ? "可能" : "不能",
                        plugin->Copyright()});
    }
    // A plug-in that a start ended inside is not loaded: nothing is asked of it.
    for (const std::string& file : LeftOutPlugins) rows.push_back({"", file, "不能", ""});
    // Nor is one another user could have changed, in an elevated start.
    for (const std::string& file : PlantedPlugins) rows.push_back({"", file, "不能", PlantedPluginAboutText});
    for (size_t row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < 4; ++column) {
            std::string text = ToAnsi(rows[row][column]);
            LVITEMA item{};
            item.mask = column == 0 ? LVIF_TEXT | LVIF_IMAGE : LVIF_TEXT;
            item.iItem = static_cast<int>(row);
            item.iSubItem = column;
            item.pszText = text.data();
            if (column == 0)
                ListViewInsertItem(PluginListView, item);
            else
                ListViewSetItem(PluginListView, item);
        }
    }
    PlacePluginList();  // the columns fitted to the rows as well
}

void frmAbout::PlacePluginList() {
    if (!PluginListView) return;
    RECT place{};
    GetWindowRect(Control(IdLstPlugin), &place);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&place), 2);
    SetWindowPos(PluginListView, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(PluginListView, WM_SETFONT, reinterpret_cast<WPARAM>(Layout().Font()), TRUE);
    // Each column as wide as its header and its cells, the last also
    // taking the room left over: no text is cut. Where they are wider than
    // the list together, the list scrolls sideways.
    RECT client{};
    GetClientRect(PluginListView, &client);
    const int room = client.right - MulDiv(GetSystemMetrics(SM_CXVSCROLL), Layout().Dpi(), SystemDpi());
    const std::vector<std::vector<std::string>> rows = PluginRows();
    const WindowDC dc(PluginListView);
    const SelectedObject font(dc.get(), Layout().Font());
    const auto width = [&](const std::string& text) {
        const std::wstring wide = Widen(text);
        SIZE extent{};
        GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &extent);
        return static_cast<int>(extent.cx) + MulDiv(16, Layout().Dpi(), BaseDpi);  // the cell's margins
    };
    int used = 0;
    for (int i = 0; i < 4; ++i) {
        int column = width(kColumns[i].Header);
        for (const std::vector<std::string>& row : rows) column = std::max(column, width(row[i]));
        if (i == 3) column = std::max(column, room - used);
        used += column;
        SendMessageW(PluginListView, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(column, 0));
    }
}

std::vector<std::vector<std::string>> frmAbout::PluginRows() const {
    std::vector<std::vector<std::string>> rows;
    if (!PluginListView) return rows;
    const int count = static_cast<int>(SendMessageW(PluginListView, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < 4; ++column) {
            wchar_t text[256] = {};
            LVITEMW item{};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = 256;
            SendMessageW(PluginListView, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            cells.push_back(Narrow(text));
        }
        rows.push_back(cells);
    }
    return rows;
}

LRESULT frmAbout::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY && PluginListView) {
        DestroyWindow(PluginListView);
        PluginListView = nullptr;
    }
    return ModalForm::OnMessage(msg, wParam, lParam);
}

void ShowAboutBox(HWND owner) {
    frmAbout about;  // built afresh each time
    if (about.Load(owner)) about.ShowModal();
}

}  // namespace dt
