#include "app/CrashLines.h"

namespace dt {

namespace {

// Upper-case hex digits, at least `digits` of them.
std::string Hex(uint64_t value, int digits) {
    std::string text;
    while (value || static_cast<int>(text.size()) < digits) {
        text.insert(text.begin(), "0123456789ABCDEF"[value & 15]);
        value >>= 4;
    }
    return text;
}

}  // namespace

std::string CrashLogLine(uint32_t code, uint64_t address, int addressDigits) {
    return "異常終了(例外0x" + Hex(code, 8) + "、アドレス0x" + Hex(address, addressDigits) + ")";
}

std::string InternalErrorEndLogLine(const std::string& what) { return "異常終了(内部エラー:" + what + ")"; }

}  // namespace dt
