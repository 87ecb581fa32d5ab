#include "Console.h"

#include <windows.h>

#include "platform/TextConv.h"

namespace dtcheck {

void Say(const std::string& utf8Line) {
    const std::string line = dt::ToAnsi(utf8Line) + "\r\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace dtcheck
