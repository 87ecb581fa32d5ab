#include "platform/TextConv.h"

#include <windows.h>

namespace dt {

namespace {

std::wstring ToWide(UINT codePage, const std::string& text) {
    if (text.empty()) return {};
    const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::string FromWide(UINT codePage, const std::wstring& wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                      0, nullptr, nullptr);
    std::string text(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n,
                        nullptr, nullptr);
    return text;
}

}  // namespace

std::wstring Widen(const std::string& utf8) { return ToWide(CP_UTF8, utf8); }
std::string Narrow(const std::wstring& wide) { return FromWide(CP_UTF8, wide); }
std::string ToAnsi(const std::string& utf8) { return FromWide(CP_ACP, Widen(utf8)); }
std::string FromAnsi(const std::string& ansi) { return Narrow(ToWide(CP_ACP, ansi)); }

std::string CharsNotInAnsi(const std::string& utf8) {
    const std::wstring wide = Widen(utf8);
    std::wstring missing;
    for (size_t i = 0; i < wide.size();) {
        // A character beyond the first plane is a pair of UTF-16 units.
        const size_t units = (wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size()) ? 2 : 1;
        const std::wstring one = wide.substr(i, units);
        i += units;
        char bytes[16];
        BOOL usedDefault = FALSE;
        const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, one.data(), static_cast<int>(one.size()),
                                          bytes, sizeof bytes, nullptr, &usedDefault);
        // What comes back must be the same character: a code page may also
        // map it to another without saying so.
        const bool exact = n > 0 && !usedDefault && ToWide(CP_ACP, std::string(bytes, static_cast<size_t>(n))) == one;
        if (!exact && missing.find(one) == std::wstring::npos) missing += one;
    }
    return Narrow(missing);
}

}  // namespace dt
