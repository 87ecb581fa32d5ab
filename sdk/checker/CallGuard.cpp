#include "CallGuard.h"

#include <windows.h>

#include <charconv>
#include <cstdint>

#include "Console.h"

namespace dtcheck {

namespace {

const char* g_call = nullptr;

std::string Hex(uint64_t value) {
    char digits[17];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    return "0x" + std::string(digits, end);
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    Say(std::string("異常終了: ") + (g_call ? g_call : "チェッカー") + " の中で例外 " + Hex(record.ExceptionCode) +
        " が起きました (アドレス " + Hex(reinterpret_cast<uintptr_t>(record.ExceptionAddress)) + ")");
    Say("理由: Dusktender も同じところで落ちます。よくある原因: 呼び出し規約の違い (WINAPI でない関数)、"
        "バッファーの 100 バイトを越えた書き込み、NULL ポインター");
    ExitProcess(ExitCrashed);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void InstallCrashReport() { SetUnhandledExceptionFilter(ReportCrash); }

CurrentCall::CurrentCall(const char* name) : previous_(g_call) { g_call = name; }
CurrentCall::~CurrentCall() { g_call = previous_; }

QuietErrorMode::QuietErrorMode() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
QuietErrorMode::~QuietErrorMode() { SetErrorMode(previous_); }

}  // namespace dtcheck
