/*
 * A plug-in's own helper DLL (TestUsesHelper imports it): one function and
 * nothing else, so that in a Plugin folder it is itself refused as a plug-in.
 * No C runtime, like the test plug-ins.
 */
#include <windows.h>

BOOL WINAPI DllMainCRTStartup(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}

__declspec(dllexport) LONG TestHelperAnswer(void)
{
    return 104;
}
