/*
 * DtDiary - a sample Dusktender plug-in.
 *
 * Each run appends one dated line ("2026/04/01 03:15:00 text") to a text
 * file, so that the user sees afterwards when the unattended maintenance
 * ran. Its settings dialog chooses the file and the text.
 *
 * Settings and diary live in the user's own application data folder,
 * "<application data>\Dusktender\DtDiary\", never beside the DLL: the
 * program folder (under Program Files) is not writable for a standard
 * user, and a write that fails there fails silently.
 *   DtDiary.ini  [Diary] File=<the text file; default: DtDiary.txt of that folder>
 *                        Text=<the text after the date; default from the string table>
 * A file the user chooses stays wherever they chose it.
 *
 * Every text that crosses to Dusktender or into the files is in the system's
 * ANSI code page: the ...A functions convert the resources' texts to it.
 */
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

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

/* ---- where things are kept ---------------------------------------------- */

typedef struct DiarySettings {
    char file[MAX_PATH];
    char text[TEXT_MAX];
    BOOL defaultFile; /* no file chosen: DtDiary.txt of the user's folder */
} DiarySettings;

/* "<application data>\Dusktender\DtDiary\" followed by name, creating the
 * two folders when create is set. FALSE when the folder is unknown or the
 * path too long. */
static BOOL PathInUserFolder(char *path, const char *name, BOOL create)
{
    static const char *const folders[] = {"\\Dusktender", "\\DtDiary"};
    int i;
    if (FAILED(SHGetFolderPathA(NULL, CSIDL_APPDATA, NULL, SHGFP_TYPE_CURRENT, path))) return FALSE;
    for (i = 0; i < 2; ++i) {
        if (lstrlenA(path) + lstrlenA(folders[i]) >= MAX_PATH) return FALSE;
        lstrcatA(path, folders[i]);
        if (create) CreateDirectoryA(path, NULL); /* already there is no error */
    }
    if (lstrlenA(path) + 1 + lstrlenA(name) >= MAX_PATH) return FALSE;
    lstrcatA(path, "\\");
    lstrcatA(path, name);
    return TRUE;
}

static void ReadSettings(DiarySettings *settings)
{
    char ini[MAX_PATH];
    char defaultText[TEXT_MAX];
    LoadStringA(g_instance, IDS_DEFAULT_TEXT, defaultText, TEXT_MAX);
    if (!PathInUserFolder(ini, "DtDiary.ini", FALSE)) ini[0] = '\0';
    /* An empty path would make the profile functions read WIN.INI. */
    if (ini[0]) {
        GetPrivateProfileStringA("Diary", "File", "", settings->file, MAX_PATH, ini);
        GetPrivateProfileStringA("Diary", "Text", defaultText, settings->text, TEXT_MAX, ini);
    } else {
        settings->file[0] = '\0';
        lstrcpynA(settings->text, defaultText, TEXT_MAX);
    }
    settings->defaultFile = !settings->file[0];
    if (settings->defaultFile && !PathInUserFolder(settings->file, "DtDiary.txt", FALSE)) settings->file[0] = '\0';
}

/* TRUE when both values were written; the INI path goes to failedPath
 * (MAX_PATH bytes) either way, for the message. */
static BOOL SaveSettings(const DiarySettings *settings, char *failedPath)
{
    char ini[MAX_PATH];
    if (!PathInUserFolder(ini, "DtDiary.ini", TRUE)) {
        lstrcpynA(failedPath, "%APPDATA%\\Dusktender\\DtDiary\\DtDiary.ini", MAX_PATH);
        return FALSE;
    }
    lstrcpynA(failedPath, ini, MAX_PATH);
    return WritePrivateProfileStringA("Diary", "File", settings->file, ini) &&
           WritePrivateProfileStringA("Diary", "Text", settings->text, ini);
}

/* ---- the settings dialog ----------------------------------------------- */

/* The string table cannot hold the filter's NUL separators: '|' stands for
 * them, and the text ends with one, so that the filter ends with two NULs.
 * CharNextA steps over double-byte characters (whose second byte may be
 * '|' in Shift_JIS) but not past a NUL: take the next position before
 * writing one. */
static void LoadFilter(char *filter, int size)
{
    char *p;
    char *next;
    ZeroMemory(filter, (SIZE_T)size);
    LoadStringA(g_instance, IDS_BROWSE_FILTER, filter, size - 1);
    for (p = filter; *p; p = next) {
        next = CharNextA(p);
        if (*p == '|') *p = '\0';
    }
}

static void BrowseForFile(HWND dialog)
{
    char file[MAX_PATH];
    char filter[TEXT_MAX];
    OPENFILENAMEA ofn;

    GetDlgItemTextA(dialog, IDC_FILE, file, MAX_PATH);
    LoadFilter(filter, TEXT_MAX);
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

/* OK: the settings saved, or the user told and the dialog left open. */
static void Accept(HWND dialog)
{
    DiarySettings settings;
    char path[MAX_PATH];
    char format[TEXT_MAX];
    char message[TEXT_MAX + MAX_PATH];
    char caption[TEXT_MAX];
    GetDlgItemTextA(dialog, IDC_FILE, settings.file, MAX_PATH);
    GetDlgItemTextA(dialog, IDC_TEXT, settings.text, TEXT_MAX);
    if (SaveSettings(&settings, path)) {
        EndDialog(dialog, IDOK);
        return;
    }
    LoadStringA(g_instance, IDS_SAVE_FAILED, format, TEXT_MAX);
    LoadStringA(g_instance, IDS_SOFT_NAME, caption, TEXT_MAX);
    wsprintfA(message, format, path);
    MessageBoxA(dialog, message, caption, MB_OK | MB_ICONERROR);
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
            Accept(dialog);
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

/* Appends the dated line; 0 when it was written. Run comes in Dusktender's
 * plug-in host, a process of its own: the settings are read afresh from the
 * file the dialog saved, never taken from memory. Nothing is shown on
 * failure: nobody is there during an unattended run. */
LONG WINAPI Run(void)
{
    DiarySettings settings;
    char path[MAX_PATH];
    SYSTEMTIME now;
    char line[TEXT_MAX + 32];
    DWORD written = 0;
    HANDLE file;
    int length;

    ReadSettings(&settings);
    if (!settings.file[0]) return 1;
    /* The default file's folder may not exist yet; a chosen file's folder is the user's. */
    if (settings.defaultFile) PathInUserFolder(path, "DtDiary.txt", TRUE);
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
