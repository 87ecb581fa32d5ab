#pragma once
// The eight exports of DTPLUG.dll, the bridge between the program and the
// plug-in DLLs. Every argument and result is one 32-bit value in the 32-bit
// release; handles, owners and results are pointer-sized so that the x86_64
// test build passes module handles whole.
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

// The plug-in's module handle, or 0 when the DLL cannot be loaded or has no
// GetPluginVersion (it is then unloaded again).
INT_PTR WINAPI LoadPlugin(LPCSTR path);
// Unloads the plug-in; always 0.
INT_PTR WINAPI FreePlugin(INT_PTR plugin);
// The six below answer -1 for plug-in 0 or a missing plug-in export, without
// calling anything or touching the caller's pointers; otherwise they return
// the plug-in's own result.
INT_PTR WINAPI M_GetPluginVersion(INT_PTR plugin, LONG* major, LONG* minor);
INT_PTR WINAPI M_GetSupportedSoftName(INT_PTR plugin, LONG index, LONG size, LPSTR buffer);
INT_PTR WINAPI M_GetCopyright(INT_PTR plugin, LONG size, LPSTR buffer);
INT_PTR WINAPI M_Supported(INT_PTR plugin);
// The last argument (the program's /SAGE: number) goes nowhere.
INT_PTR WINAPI M_ShowSetting(INT_PTR plugin, INT_PTR owner, LONG number);
INT_PTR WINAPI M_Run(INT_PTR plugin, LONG number);

typedef INT_PTR(WINAPI* DtLoadPluginProc)(LPCSTR path);
typedef INT_PTR(WINAPI* DtFreePluginProc)(INT_PTR plugin);
typedef INT_PTR(WINAPI* DtMGetPluginVersionProc)(INT_PTR plugin, LONG* major, LONG* minor);
typedef INT_PTR(WINAPI* DtMGetSupportedSoftNameProc)(INT_PTR plugin, LONG index, LONG size, LPSTR buffer);
typedef INT_PTR(WINAPI* DtMGetCopyrightProc)(INT_PTR plugin, LONG size, LPSTR buffer);
typedef INT_PTR(WINAPI* DtMSupportedProc)(INT_PTR plugin);
typedef INT_PTR(WINAPI* DtMShowSettingProc)(INT_PTR plugin, INT_PTR owner, LONG number);
typedef INT_PTR(WINAPI* DtMRunProc)(INT_PTR plugin, LONG number);

#ifdef __cplusplus
}
#endif
