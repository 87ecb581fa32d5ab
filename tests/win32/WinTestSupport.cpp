#include "WinTestSupport.h"

#include <fstream>
#include <sstream>

#include "platform/TextConv.h"

namespace dttest {

std::string MakeTempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    static int counter = 0;
    const std::wstring folder = std::wstring(base) + L"dt-test-" + std::to_wstring(GetCurrentProcessId()) +
                                L"-" + std::to_wstring(++counter);
    CreateDirectoryW(folder.c_str(), nullptr);
    return dt::Narrow(folder);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(dt::Widen(path).c_str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(dt::Widen(path).c_str(), std::ios::binary);
    out << bytes;
}

}  // namespace dttest
