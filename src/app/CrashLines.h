#pragma once
// The last line of a program that ends by its own fault, which nothing
// closer to the fault caught.
#include <cstdint>
#include <string>

namespace dt {

// "異常終了(例外0x<code>、アドレス0x<address>)": the code in eight hex
// digits, the address in as many as a pointer of the program has (8 or 16).
std::string CrashLogLine(uint32_t code, uint64_t address, int addressDigits);
// "異常終了(内部エラー:<what>)": a C++ exception that left the program's
// start-up or its automatic run, outside any task.
std::string InternalErrorEndLogLine(const std::string& what);

}  // namespace dt
