// The token's elevation type and ShellExecuteEx's "runas": both bound at run
// time (advapi32 and shell32 are there on Windows 2000, the token's
// elevation type is not, and the shell is loaded only when needed).
#include "app/ScheduleElevation.h"

#include <shellapi.h>

#include "platform/MessagePump.h"
#include "platform/SystemLibrary.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

// The token class and type of Vista's UAC (winnt.h has them only for Vista's headers).
constexpr int kTokenElevationType = 18;
constexpr DWORD kTokenElevationTypeLimited = 3;

class SystemElevation : public ScheduleElevation {
public:
    bool Limited() override {
        static const auto information =
            SystemFunction<decltype(&GetTokenInformation)>(L"advapi32.dll", "GetTokenInformation");
        HANDLE raw = nullptr;
        if (!information || !OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return false;
        const UniqueHandle token(raw);
        DWORD type = 0, size = 0;
        // Before Vista the class is unknown: no UAC, nothing limited by it.
        if (!information(token.get(), static_cast<TOKEN_INFORMATION_CLASS>(kTokenElevationType), &type, sizeof type,
                         &size))
            return false;
        return type == kTokenElevationTypeLimited;
    }

    ElevatedRun RunElevated(HWND owner, const std::string& parameters) override {
        static const auto execute = SystemFunction<decltype(&ShellExecuteExW)>(L"shell32.dll", "ShellExecuteExW");
        ElevatedRun run;
        if (!execute) {
            run.Error = static_cast<uint32_t>(HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND));
            return run;
        }
        wchar_t program[MAX_PATH] = L"";
        GetModuleFileNameW(nullptr, program, MAX_PATH);
        const std::wstring wideParameters = Widen(parameters);
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
        info.hwnd = owner;
        info.lpVerb = L"runas";
        info.lpFile = program;
        info.lpParameters = wideParameters.c_str();
        info.nShow = SW_HIDE;
        if (!execute(&info)) {
            run.Error = static_cast<uint32_t>(HRESULT_FROM_WIN32(GetLastError()));
            return run;
        }
        const UniqueHandle process(info.hProcess);
        if (!process) return run;  // started through DDE: nothing to wait for
        // The dialog stays painted while the copy registers.
        PumpUntilSignaled(process.get());
        DWORD code = 0;
        if (!GetExitCodeProcess(process.get(), &code)) code = static_cast<DWORD>(HRESULT_FROM_WIN32(GetLastError()));
        run.ExitCode = code;
        return run;
    }
};

std::shared_ptr<ScheduleElevation> MakeSystemElevation() { return std::make_shared<SystemElevation>(); }

}  // namespace

constinit Seam<ScheduleElevation> ScheduleElevationSeam(MakeSystemElevation);

}  // namespace dt
