#include "app/SingleInstance.h"

#include <string>

namespace dt {

bool SingleInstance::Acquire() {
    wchar_t user[257] = L"";
    DWORD size = 257;
    if (!GetUserNameW(user, &size)) user[0] = L'\0';
    // No "Local\" prefix: the session namespace is the default, and older
    // systems take no backslash in the name.
    const std::wstring name = std::wstring(L"Dusktender.SingleInstance.") + user;
    mutex_.reset(CreateMutexW(nullptr, FALSE, name.c_str()));
    const bool first = GetLastError() != ERROR_ALREADY_EXISTS;
    if (!first) mutex_.reset();
    // If the guard cannot be made at all, let the program run.
    return first;
}

}  // namespace dt
