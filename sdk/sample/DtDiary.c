/*
 * DtDiary - a sample Dusktender plug-in.
 *
 * Each run appends one dated line ("2026/04/01 03:15:00 text") to a text
 * file, so that the user sees afterwards when the unattended maintenance
 * ran. Its settings dialog chooses the file and the text. The settings live
 * in DtDiary.ini beside the DLL:
 *   [Diary]
 *   File=<the text file; default: DtDiary.txt beside the DLL>
 *   Text=<the text after the date; default from the string table>
 *
 * Every text that crosses to Dusktender or into the files is in the system's
 * ANSI code page: the ...A functions convert the resources' texts to it.
 */
#include <windows.h>
#include <commdlg.h>

#include "dtplugin.h"
#include "resource.h"

#define TEXT_MAX 256

static HINSTANCE g_instance;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
        g_instance = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

/* ---- settings ---------------------------------------------------------- */

typedef struct DiarySettings {
    char file[MAX_PATH];
    char text[TEXT_MAX];
} DiarySettings;

/* The position just after the last backslash of path. CharNextA steps over
 * double-byte characters, whose second byte may be a backslash in Shift_JIS. */
static char *FileNamePart(char *path)
{
    char *name = path;
    char *p;
    for (p = path; *p; p = CharNextA(p))
        if (*p == '\\') name = p + 1;
    return name;
}

/* The folder of this DLL followed by name. */
static void PathBesideDll(char *path, const char *name)
{
    char *cut;
    GetModuleFileNameA(g_instance, path, MAX_PATH);
    path[MAX_PATH - 1] = '\0';
    cut = FileNamePart(path);
    lstrcpynA(cut, name, (int)(MAX_PATH - (cut - path)));
}

static void ReadSettings(DiarySettings *settings)
{
    char ini[MAX_PATH];
    char defaultFile[MAX_PATH];
    char defaultText[TEXT_MAX];
    PathBesideDll(ini, "DtDiary.ini");
    PathBesideDll(defaultFile, "DtDiary.txt");
    LoadStringA(g_instance, IDS_DEFAULT_TEXT, defaultText, TEXT_MAX);
    GetPrivateProfileStringA("Diary", "File", defaultFile, settings->file, MAX_PATH, ini);
    GetPrivateProfileStringA("Diary", "Text", defaultText, settings->text, TEXT_MAX, ini);
}

static BOOL SaveSettings(const DiarySettings *settings)
{
    char ini[MAX_PATH];
    PathBesideDll(ini, "DtDiary.ini");
    return WritePrivateProfileStringA("Diary", "File", settings->file, ini) &&
           WritePrivateProfileStringA("Diary", "Text", settings->text, ini);
}

/* ---- the settings dialog ----------------------------------------------- */

static void BrowseForFile(HWND dialog)
{
    char file[MAX_PATH];
    char filter[TEXT_MAX];
    char *p;
    OPENFILENAMEA ofn;

    GetDlgItemTextA(dialog, IDC_FILE, file, MAX_PATH);
    /* The string table cannot hold the filter's NUL separators: '|' stands
     * for them. */
    LoadStringA(g_instance, IDS_BROWSE_FILTER, filter, TEXT_MAX);
    for (p = filter; *p; p = CharNextA(p))
        if (*p == '|') *p = '\0';

    ZeroMemory(&ofn, sizeof ofn);
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = dialog;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = "txt";
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (GetSaveFileNameA(&ofn)) SetDlgItemTextA(dialog, IDC_FILE, file);
}

static INT_PTR CALLBACK SettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DiarySettings settings;
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        ReadSettings(&settings);
        SendDlgItemMessageA(dialog, IDC_FILE, EM_LIMITTEXT, MAX_PATH - 1, 0);
        SendDlgItemMessageA(dialog, IDC_TEXT, EM_LIMITTEXT, TEXT_MAX - 1, 0);
        SetDlgItemTextA(dialog, IDC_FILE, settings.file);
        SetDlgItemTextA(dialog, IDC_TEXT, settings.text);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_BROWSE:
            BrowseForFile(dialog);
            return TRUE;
        case IDOK:
            GetDlgItemTextA(dialog, IDC_FILE, settings.file, MAX_PATH);
            GetDlgItemTextA(dialog, IDC_TEXT, settings.text, TEXT_MAX);
            SaveSettings(&settings);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

/* ---- the plug-in interface ---------------------------------------------- */

LONG WINAPI GetPluginVersion(LONG *major, LONG *minor)
{
    *major = DTPLUGIN_VERSION_MAJOR;
    *minor = DTPLUGIN_VERSION_MINOR;
    return 0;
}

LONG WINAPI GetSupportedSoftName(LONG index, LONG size, LPSTR buffer)
{
    UINT id;
    if (index == DTPLUGIN_NAME_SOFTWARE)
        id = IDS_SOFT_NAME;
    else if (index == DTPLUGIN_NAME_TASK)
        id = IDS_TASK_NAME;
    else
        return 0;
    /* LoadStringA writes at most size bytes, the NUL included. Size 0 would
     * make it hand back a pointer instead. */
    if (size > 0) LoadStringA(g_instance, id, buffer, size);
    return 0;
}

LONG WINAPI GetCopyright(LONG size, LPSTR buffer)
{
    if (size > 0) LoadStringA(g_instance, IDS_COPYRIGHT, buffer, size);
    return 0;
}

LONG WINAPI Supported(void)
{
    return 1; /* writing a text file works on every Windows */
}

LONG WINAPI ShowSetting(HWND owner)
{
    DialogBoxParamA(g_instance, MAKEINTRESOURCEA(IDD_SETTINGS), owner, SettingsProc, 0);
    return 0;
}

/* Appends the dated line; 0 when it was written. Quick enough not to need
 * message dispatching: Dusktender's window waits while Run works. */
LONG WINAPI Run(void)
{
    DiarySettings settings;
    SYSTEMTIME now;
    char line[TEXT_MAX + 32];
    DWORD written = 0;
    HANDLE file;
    int length;

    ReadSettings(&settings);
    GetLocalTime(&now);
    length = wsprintfA(line, "%04u/%02u/%02u %02u:%02u:%02u %s\r\n", now.wYear, now.wMonth, now.wDay, now.wHour,
                       now.wMinute, now.wSecond, settings.text);
    file = CreateFileA(settings.file, FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return 1;
    WriteFile(file, line, (DWORD)length, &written, NULL);
    CloseHandle(file);
    return written == (DWORD)length ? 0 : 1;
}
