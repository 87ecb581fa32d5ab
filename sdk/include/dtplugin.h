/*
 * dtplugin.h - the interface between Dusktender and a plug-in DLL, version 1.0.
 *
 * A plug-in is a DLL in the "Plugin" folder beside Dusktender.exe. Dusktender
 * never calls it directly: its bridge DTPLUG.dll loads the DLL by its path,
 * looks each function up by name on every call and calls it.
 *
 * What a plug-in DLL must look like:
 *   - It exports the functions below under exactly these names, undecorated
 *     ("Run", not "_Run@0" or "Run@0"): export them through a .def file (see
 *     example.def). GetPluginVersion is required; every other function may be
 *     left out, and the program then gets -1 for it (see each function).
 *   - Every function uses the Windows calling convention (WINAPI, that is
 *     __stdcall on 32-bit Windows: the function removes its own arguments).
 *     A function built with another convention crashes the process that
 *     calls it (the program, or for Run the program's plug-in host).
 *   - Every argument and every result is one 32-bit value. The released
 *     program is 32-bit, so the plug-in DLL must be 32-bit too.
 *   - Texts are NUL-terminated strings in the system's ANSI code page
 *     (Shift_JIS on a Japanese Windows), never UTF-8 or UTF-16.
 *   - Text buffers belong to the program, which fills them with zero bytes
 *     before the call and reads them up to the first NUL byte afterwards (or
 *     all of it when there is none). Write at most `size` bytes, the NUL
 *     included: nobody checks what you write.
 *   - The result of every function but Supported is ignored by the program;
 *     return 0 when you have nothing to say.
 *
 * The header uses only <windows.h> and needs no C runtime.
 */
#ifndef DTPLUGIN_H
#define DTPLUGIN_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The interface version this header describes. The program keeps a plug-in
 * only when GetPluginVersion reports exactly this major and minor part. */
#define DTPLUGIN_VERSION_MAJOR 1
#define DTPLUGIN_VERSION_MINOR 0

/* The size in bytes of every text buffer the program passes, the NUL
 * included: at most 99 bytes of text. */
#define DTPLUGIN_TEXT_SIZE 100

/* The two names asked of GetSupportedSoftName. */
#define DTPLUGIN_NAME_SOFTWARE 0 /* the software the plug-in serves (About box) */
#define DTPLUGIN_NAME_TASK 1     /* the task's name (task list, caption, log) */

/*
 * Required. Write the interface version the plug-in implements: the major
 * part through `major`, the minor part through `minor`. Called right after
 * the DLL is loaded, when the program starts and at every rescan of the
 * plug-in folder. A DLL without this function is unloaded at once; a DLL that
 * reports anything but 1 and 0 is unloaded too. Either way the log says why
 * (README.md quotes the lines).
 */
LONG WINAPI GetPluginVersion(LONG *major, LONG *minor);

/*
 * Write a name into `buffer` (`size` bytes, always DTPLUGIN_TEXT_SIZE):
 * for index DTPLUGIN_NAME_SOFTWARE (0) the name of the software the plug-in
 * serves, shown in the About box; for index DTPLUGIN_NAME_TASK (1) the name
 * of the task, shown in the task list, in the main window's caption while the
 * task runs, and in the log. Asked every time the program shows the name, so
 * keep it quick. Missing: the names are empty.
 */
LONG WINAPI GetSupportedSoftName(LONG index, LONG size, LPSTR buffer);

/*
 * Write the plug-in's copyright line into `buffer` (`size` bytes, always
 * DTPLUGIN_TEXT_SIZE); shown in the About box. Missing: empty.
 */
LONG WINAPI GetCopyright(LONG size, LPSTR buffer);

/*
 * Return non-zero when the plug-in can do its job on this machine, 0 when it
 * cannot. A task that answers 0 gets no row in the task list (the About box
 * still lists it, as not usable). Asked often, and nothing is cached: when the
 * task list is built (start, rescan), whenever the program stores its
 * settings (before each run, at a rescan, when it ends) for a task that has
 * a row, once more in a run when the task's row comes (ticked or not), and
 * when the About box opens. Answer quickly and the same way each time.
 * Missing: the program gets -1, which is non-zero, so the task counts as
 * available.
 */
LONG WINAPI Supported(void);

/*
 * Show the plug-in's own settings dialog, owned by `owner` (the program's
 * main window, which the program disables meanwhile), and return when it is
 * closed: use a modal dialog (DialogBoxParam with `owner`). Called when the
 * user selects the task and presses the settings button. Keep the settings in a
 * per-user place (the user's application data folder, or your own key under
 * HKEY_CURRENT_USER), not beside the DLL: the program folder is usually not
 * writable for the user. When saving fails, tell the user and keep the
 * dialog open. The program stores only whether the task is ticked and its
 * place in the list.
 */
LONG WINAPI ShowSetting(HWND owner);

/*
 * Do the job and return when it is finished. The program's run goes on with
 * the next task (and finally the shutdown) when Run returns. Run is called
 * in a process of its own: the program's plug-in host DTHOST.exe loads the
 * DLL afresh (DllMain, GetPluginVersion), calls Run on its main thread, with
 * the program folder as the current folder, and ends. Nothing that
 * ShowSetting left in memory is there: read the settings from where
 * ShowSetting saved them. The program's time limit for a task and its
 * Cancel button end the host (and what it started) wherever Run is; a
 * crash in Run ends the host only, and the run goes on. Nobody is there
 * during an unattended run: show nothing that waits for a click.
 */
LONG WINAPI Run(void);

/* The same functions as pointer types, for a host or a test that looks them
 * up with GetProcAddress. */
typedef LONG(WINAPI *DtGetPluginVersionProc)(LONG *major, LONG *minor);
typedef LONG(WINAPI *DtGetSupportedSoftNameProc)(LONG index, LONG size, LPSTR buffer);
typedef LONG(WINAPI *DtGetCopyrightProc)(LONG size, LPSTR buffer);
typedef LONG(WINAPI *DtSupportedProc)(void);
typedef LONG(WINAPI *DtShowSettingProc)(HWND owner);
typedef LONG(WINAPI *DtRunProc)(void);

#ifdef __cplusplus
}
#endif

#endif /* DTPLUGIN_H */
