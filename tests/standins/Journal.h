// What every stand-in shares: its options from the environment and the
// journal in which it records what it received, for the tests to read.
#pragma once
#include <windows.h>

#include <cwchar>
#include <string>

namespace standin {

inline std::wstring Env(const wchar_t* name) {
    wchar_t buffer[1024];
    const DWORD n = GetEnvironmentVariableW(name, buffer, 1024);
    return n > 0 && n < 1024 ? std::wstring(buffer, n) : std::wstring();
}

inline int EnvNumber(const wchar_t* name, int fallback) {
    const std::wstring text = Env(name);
    return text.empty() ? fallback : static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

inline std::wstring OwnPath() {
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

inline std::wstring OwnFileName() {
    const std::wstring path = OwnPath();
    return path.substr(path.find_last_of(L'\\') + 1);
}

// Appends "<own file name> <event>" as one UTF-8 line. The file is opened
// for each line, for appending only, so that every stand-in of a run (even
// two at once) adds to the same journal without overwriting another's lines.
inline void Journal(const std::wstring& event) {
    std::wstring path = Env(L"DT_STANDIN_JOURNAL");
    if (path.empty()) path = L"C:\\dt-standins.journal";
    const std::wstring line = OwnFileName() + L" " + event + L"\r\n";
    const int n = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), utf8.data(), n, nullptr, nullptr);
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    CloseHandle(file);
}

// How long to work before ending (DT_STANDIN_SECONDS) and the exit code (DT_STANDIN_EXIT).
inline DWORD WorkMilliseconds() {
    const int seconds = EnvNumber(L"DT_STANDIN_SECONDS", 0);
    return seconds > 0 ? static_cast<DWORD>(seconds) * 1000 : 0;
}
inline int ExitCode() { return EnvNumber(L"DT_STANDIN_EXIT", 0); }

}  // namespace standin
