#include "CallGuard.h"

#include <windows.h>

#include <charconv>
#include <cstdint>
#include <string>

#include "Console.h"
#include "core/TaskOutcome.h"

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
    // The code as the program's log writes it: "0xC0000005".
    Say(std::string("異常終了: ") + (g_call ? g_call : "チェッカー") + " の中で例外 " +
        dt::ExceptionCodeText(record.ExceptionCode) + " が起きました (アドレス " +
        Hex(reinterpret_cast<uintptr_t>(record.ExceptionAddress)) + ")");
    Say(std::string("理由: Dusktender はこの呼び出しを自分のプロセスの中で行います。そこで異常終了した起動は失われ、"
                    "次の起動からこのプラグインは DLL が入れ替わるまで読み込まれません。") +
        CrashCauses());
    ExitProcess(ExitCrashed);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

std::string CrashCauses() {
    return "よくある原因: 呼び出し規約の違い (WINAPI でない関数)、バッファーの 100 バイトを越えた書き込み、NULL ポインター";
}

void InstallCrashReport() { SetUnhandledExceptionFilter(ReportCrash); }

CurrentCall::CurrentCall(const char* name) : previous_(g_call) { g_call = name; }
CurrentCall::~CurrentCall() { g_call = previous_; }

QuietErrorMode::QuietErrorMode() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
QuietErrorMode::~QuietErrorMode() { SetErrorMode(previous_); }

}  // namespace dtcheck
