/*
 * The test plug-ins: one source, each case chosen by compile definitions
 * (see CMakeLists.txt), its exports by its .def file.
 *
 * Every call, and the loading and unloading of the DLL, is appended as one
 * line "<name> <call> <arguments>" to the file named by the environment
 * variable DT_PLUGIN_JOURNAL (nothing when it is unset):
 *   TestValid10 attach
 *   TestValid10 GetPluginVersion
 *   TestValid10 GetSupportedSoftName index=1 size=100
 *   TestValid10 GetCopyright size=100
 *   TestValid10 Supported
 *   TestValid10 ShowSetting owner=0x1a2b4   (" dpi=unaware" after it: see AddDpiAwareness)
 *   TestValid10 Run
 *   TestValid10 detach unload     (FreeLibrary; "detach exit" when the process ends)
 * Run waits DT_PLUGIN_RUN_MS milliseconds when that variable is set, for a
 * scenario that needs a task that takes time; with TP_BOX_IN_RUN it shows a
 * message box first (what an unattended run must never meet), with
 * TP_CRASH_IN_RUN it writes through a null pointer, with TP_RUN_FOREVER it
 * never returns (it waits on an event nobody sets). With TP_JOURNAL_RUN_PLACE
 * the Run line also holds the current folder and the program it runs in
 * ("Run folder=C:\dt process=DTHOST.exe"). With TP_CRASH_IN_NAME
 * GetSupportedSoftName writes through a null pointer after its journal line
 * (a fault at start-up).
 * With TP_HANG_AFTER_SCAN, Supported and the name queries answer the first
 * time each is asked (the scan) and never return after that (a share that
 * stopped answering at 3 a.m.). With TP_DEADLOCK_ON_UNLOAD, its unload by
 * FreeLibrary in the plug-in host waits for ever (a plug-in waiting for its
 * worker thread under the loader lock); the end of the process does not.
 * With TP_JOURNAL_ERROR_MODE the attach line also holds the process's error
 * mode while the DLL loads ("attach error-mode=0x8003"). TP_MISSING_IMPORT
 * imports a function of a DLL that exists nowhere, so it never loads.
 *
 * The results are distinct values (one negative) so that a test sees each
 * one handed back unchanged, sign included.
 *
 * No C runtime: kernel imports only, like the bridge, so that the plug-ins
 * load in any process of the tests and on the emulated 32-bit Windows.
 */
#include <windows.h>

#include "dtplugin.h"

#ifndef TP_NAME
#error "TP_NAME, the name in the plug-in's texts and journal lines, must be defined"
#endif
#ifndef TP_MAJOR
#define TP_MAJOR 1
#endif
#ifndef TP_MINOR
#define TP_MINOR 0
#endif
#ifdef TP_USES_HELPER
/* From TestHelper.dll, which the system must find when the plug-in loads. */
__declspec(dllimport) LONG TestHelperAnswer(void);
#define TP_SUPPORTED TestHelperAnswer()
#endif
#ifndef TP_SUPPORTED
#define TP_SUPPORTED 104
#endif

enum {
    ResultVersion = 101,
    ResultSoftName = 102,
    ResultCopyright = -103,
    ResultShowSetting = 105,
    ResultRun = 106
};

typedef struct Line {
    char text[512];
    int length;
} Line;

static void Add(Line *line, const char *text)
{
    while (*text && line->length < (int)sizeof line->text - 3) line->text[line->length++] = *text++;
}

static void AddDecimal(Line *line, LONG value)
{
    char digits[12];
    int count = 0;
    ULONG magnitude = value < 0 ? 0u - (ULONG)value : (ULONG)value;
    if (value < 0) Add(line, "-");
    do {
        digits[count++] = (char)('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    while (count && line->length < (int)sizeof line->text - 3) line->text[line->length++] = digits[--count];
}

static void AddHex(Line *line, ULONG_PTR value)
{
    char digits[2 * sizeof value];
    int count = 0;
    Add(line, "0x");
    do {
        digits[count++] = "0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value);
    while (count && line->length < (int)sizeof line->text - 3) line->text[line->length++] = digits[--count];
}

static void Journal(Line *line)
{
    char path[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("DT_PLUGIN_JOURNAL", path, MAX_PATH);
    HANDLE file;
    DWORD written;
    if (length == 0 || length >= MAX_PATH) return;
    line->text[line->length++] = '\r';
    line->text[line->length++] = '\n';
    file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return;
    WriteFile(file, line->text, (DWORD)line->length, &written, NULL);
    CloseHandle(file);
}

static void StartLine(Line *line, const char *call)
{
    line->length = 0;
    Add(line, TP_NAME " ");
    Add(line, call);
}

static void JournalCall(const char *call)
{
    Line line;
    StartLine(&line, call);
    Journal(&line);
}

/* Writes text into buffer, keeping to size bytes with the NUL; with fill,
 * the text repeated fills all size bytes and no NUL ends it. */
static void CopyText(LPSTR buffer, LONG size, const char *text, BOOL fill)
{
    LONG i;
    const char *p = text;
    if (size <= 0) return;
    for (i = 0; i < size; ++i) {
        if (!*p) {
            if (!fill) break;
            p = text;
        }
        buffer[i] = *p++;
    }
    if (!fill) buffer[i < size ? i : size - 1] = '\0';
}

#ifdef TP_MISSING_IMPORT
__declspec(dllimport) LONG DtAbsentFunction(void);
#endif

static void JournalAttach(void)
{
#ifdef TP_JOURNAL_ERROR_MODE
    Line line;
    UINT mode = SetErrorMode(0); /* read back at once: there is no older way to ask */
    SetErrorMode(mode);
    StartLine(&line, "attach error-mode=");
    AddHex(&line, mode);
    Journal(&line);
#else
    JournalCall("attach");
#endif
}

#if defined(TP_HANG_AFTER_SCAN) || defined(TP_DEADLOCK_ON_UNLOAD)
static void WaitForEver(void)
{
    HANDLE never = CreateEventA(NULL, TRUE, FALSE, NULL);
    WaitForSingleObject(never, INFINITE);
}
#endif

#ifdef TP_DEADLOCK_ON_UNLOAD
/* Only in the host: the program itself unloads its plug-ins as it ends. */
static BOOL InPluginHost(void)
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(NULL, path, MAX_PATH);
    return n >= 10 && lstrcmpiA(path + n - 10, "DTHOST.exe") == 0;
}
#endif

BOOL WINAPI DllMainCRTStartup(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    if (reason == DLL_PROCESS_ATTACH) {
        JournalAttach();
#ifdef TP_FAIL_STARTUP
        return FALSE;
#endif
    } else if (reason == DLL_PROCESS_DETACH) {
        JournalCall(reserved ? "detach exit" : "detach unload");
#ifdef TP_DEADLOCK_ON_UNLOAD
        if (!reserved && InPluginHost()) WaitForEver();
#endif
    }
    return TRUE;
}

LONG WINAPI GetPluginVersion(LONG *major, LONG *minor)
{
    JournalCall("GetPluginVersion");
    *major = TP_MAJOR;
    *minor = TP_MINOR;
    return ResultVersion;
}

LONG WINAPI GetSupportedSoftName(LONG index, LONG size, LPSTR buffer)
{
    Line line;
    BOOL fill = FALSE;
#ifdef TP_FULL_NAME
    fill = TRUE;
#endif
    StartLine(&line, "GetSupportedSoftName index=");
    AddDecimal(&line, index);
    Add(&line, " size=");
    AddDecimal(&line, size);
    Journal(&line);
#ifdef TP_HANG_AFTER_SCAN
    {
        static LONG asked[2];
        if (index >= 0 && index <= 1 && asked[index]++) WaitForEver();
    }
#endif
#ifdef TP_CRASH_IN_NAME
    {
        volatile LONG *volatile nowhere = NULL;
        *nowhere = ResultSoftName;
    }
#endif
    if (index == DTPLUGIN_NAME_SOFTWARE)
        CopyText(buffer, size, TP_NAME " software", fill);
    else if (index == DTPLUGIN_NAME_TASK)
        CopyText(buffer, size, TP_NAME, fill);
    return ResultSoftName;
}

LONG WINAPI GetCopyright(LONG size, LPSTR buffer)
{
    Line line;
    StartLine(&line, "GetCopyright size=");
    AddDecimal(&line, size);
    Journal(&line);
    CopyText(buffer, size, "(C) " TP_NAME, FALSE);
    return ResultCopyright;
}

LONG WINAPI Supported(void)
{
    JournalCall("Supported");
#ifdef TP_HANG_AFTER_SCAN
    {
        static LONG asked;
        if (asked++) WaitForEver();
    }
#endif
    return TP_SUPPORTED;
}

/* With DT_PLUGIN_JOURNAL_DPI set, " dpi=unaware" or " dpi=aware": the DPI
 * awareness of the calling thread, where the system has thread contexts
 * (Windows 10 1607 on); nothing else. */
static void AddDpiAwareness(Line *line)
{
    typedef HANDLE(WINAPI * GetContextFn)(void);
    typedef int(WINAPI * AwarenessFn)(HANDLE);
    HMODULE user32 = GetModuleHandleA("user32.dll");
    GetContextFn getContext = (GetContextFn)(void *)GetProcAddress(user32, "GetThreadDpiAwarenessContext");
    AwarenessFn awareness = (AwarenessFn)(void *)GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext");
    if (!getContext || !awareness || !GetEnvironmentVariableA("DT_PLUGIN_JOURNAL_DPI", NULL, 0)) return;
    Add(line, awareness(getContext()) == 0 ? " dpi=unaware" : " dpi=aware");
}

LONG WINAPI ShowSetting(HWND owner)
{
    Line line;
    StartLine(&line, "ShowSetting owner=");
    AddHex(&line, (ULONG_PTR)owner);
    AddDpiAwareness(&line);
    Journal(&line);
    return ResultShowSetting;
}

#ifdef TP_JOURNAL_RUN_PLACE
static void JournalRunPlace(void)
{
    Line line;
    char folder[MAX_PATH];
    char program[MAX_PATH];
    const char *name = program;
    const char *p;
    DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH) folder[0] = '\0';
    length = GetModuleFileNameA(NULL, program, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) program[0] = '\0';
    for (p = program; *p; ++p)
        if (*p == '\\') name = p + 1;
    StartLine(&line, "Run folder=");
    Add(&line, folder);
    Add(&line, " process=");
    Add(&line, name);
    Journal(&line);
}
#endif

LONG WINAPI Run(void)
{
    char text[16];
    DWORD length = GetEnvironmentVariableA("DT_PLUGIN_RUN_MS", text, sizeof text);
#ifdef TP_JOURNAL_RUN_PLACE
    JournalRunPlace();
#else
    JournalCall("Run");
#endif
#ifdef TP_BOX_IN_RUN
    MessageBoxA(NULL, "Run waits for a click", TP_NAME, MB_OK);
#endif
#ifdef TP_CRASH_IN_RUN
    {
        volatile LONG *volatile nowhere = NULL;
        *nowhere = ResultRun;
    }
#endif
#ifdef TP_RUN_FOREVER
    WaitForSingleObject(CreateEventA(NULL, TRUE, FALSE, NULL), INFINITE);
#endif
    if (length > 0 && length < sizeof text) {
        DWORD ms = 0;
        const char *p;
        for (p = text; *p >= '0' && *p <= '9'; ++p) ms = ms * 10 + (DWORD)(*p - '0');
        Sleep(ms);
    }
#ifdef TP_MISSING_IMPORT
    return DtAbsentFunction();
#else
    return ResultRun;
#endif
}
