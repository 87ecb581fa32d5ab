#include "core/SystemActions.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "platform/MessagePump.h"
#include "platform/SystemLibrary.h"
#include "platform/TextConv.h"
#include "core/basExitWindows.h"
#include "core/basScreenSaveActive.h"

namespace dt {

namespace {

using SetThreadExecutionStateFn = EXECUTION_STATE(WINAPI*)(EXECUTION_STATE);
using SHGetFolderPathWFn = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);

// In shell32 from Windows 2000 on; where shell32 lacks it, shfolder.dll has it.
SHGetFolderPathWFn FolderPathFunction() {
    if (auto fn = SystemFunction<SHGetFolderPathWFn>(L"shell32.dll", "SHGetFolderPathW")) return fn;
    return SystemFunction<SHGetFolderPathWFn>(L"shfolder.dll", "SHGetFolderPathW");
}

class RealSystem : public SystemActions {
public:
    std::optional<uint32_t> ExitWindowsWithFlags(uint32_t flags) override { return dt::ExitWindowsWithFlags(flags); }
    std::optional<uint32_t> StandbyWindows(bool force) override { return dt::StandbyWindows(force); }
    SessionEndResult WaitForSessionEnd(uint32_t timeoutMs) override {
        PumpUntil([] { return SessionEndSeen().has_value(); }, 100, timeoutMs);
        const auto seen = SessionEndSeen();
        if (!seen) return SessionEndResult::NotEnded;
        return *seen ? SessionEndResult::Ended : SessionEndResult::Cancelled;
    }
    void KeepSystemAwake(bool awake) override {
        // Bound when first used: the release's import list stays that of Windows 2000.
        static const auto setState =
            SystemFunction<SetThreadExecutionStateFn>(L"kernel32.dll", "SetThreadExecutionState");
        if (setState) setState(awake ? ES_SYSTEM_REQUIRED | ES_CONTINUOUS : ES_CONTINUOUS);
    }
    void SetScreenSaveActive(bool active) override { dt::SetScreenSaveActive(active); }
    void ShowMessage(HWND owner, const std::string& text, const std::string& title, UINT icon) override {
        MessageBoxW(owner, Widen(text).c_str(), Widen(title).c_str(), MB_OK | icon);
    }
    void ShellOpen(HWND owner, const std::string& file, const std::string& folder) override {
        // ANSI, as the help file and the page are opened; the result is not used.
        static const auto shellExecute = SystemFunction<decltype(&ShellExecuteA)>(L"shell32.dll", "ShellExecuteA");
        if (!shellExecute) return;
        shellExecute(owner, "Open", ToAnsi(file).c_str(), "", folder.empty() ? "" : ToAnsi(folder).c_str(),
                      SW_SHOWNORMAL);
    }
    // The text-file type's own "open" (the class .txt), so that a .log file
    // opens where the system has nothing registered for .log (as Wine).
    // ANSI, as ShellOpen opens files.
    void OpenAsTextFile(HWND owner, const std::string& file) override {
        static const auto shellExecuteEx =
            SystemFunction<decltype(&ShellExecuteExA)>(L"shell32.dll", "ShellExecuteExA");
        if (!shellExecuteEx) return;
        const std::string ansiFile = ToAnsi(file);
        SHELLEXECUTEINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = SEE_MASK_CLASSNAME;
        info.hwnd = owner;
        info.lpVerb = "open";
        info.lpFile = ansiFile.c_str();
        info.lpClass = ".txt";
        info.nShow = SW_SHOWNORMAL;
        shellExecuteEx(&info);
    }
    bool HasTextFileProgram() override {
        static const auto queryString =
            SystemFunction<decltype(&AssocQueryStringA)>(L"shlwapi.dll", "AssocQueryStringA");
        if (!queryString) return false;
        char program[MAX_PATH] = "";
        DWORD size = MAX_PATH;
        return queryString(0, ASSOCSTR_EXECUTABLE, ".txt", "open", program, &size) == S_OK;
    }
    std::string LocalAppDataFolder() override {
        static const auto folderPath = FolderPathFunction();
        wchar_t folder[MAX_PATH] = L"";
        if (!folderPath || folderPath(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK)
            return {};
        return Narrow(folder);
    }
    void Beep() override { MessageBeep(0xFFFFFFFF); }
    uint32_t LastInputTick() override {
        LASTINPUTINFO input{sizeof input, 0};
        return GetLastInputInfo(&input) ? input.dwTime : 0;
    }
    void CallAttention(HWND window) override {
        MessageBeep(MB_ICONWARNING);
        FLASHWINFO flash{sizeof flash, window, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
        FlashWindowEx(&flash);
    }
    void ShowTaskbarProgress(HWND window, TaskbarState state, uint32_t done, uint32_t total) override {
        SetTaskbarProgress(window, state, done, total);
    }
};

std::shared_ptr<SystemActions> MakeRealSystem() { return std::make_shared<RealSystem>(); }

}  // namespace

constinit Seam<SystemActions> SystemActionsSeam(MakeRealSystem);

SystemActions& System() { return SystemActionsSeam.Get(); }

}  // namespace dt
