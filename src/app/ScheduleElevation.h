#pragma once
// What registering the night needs of rights on Vista and later: whether
// this process has the limited token of a user under UAC, and a copy of the
// program started elevated (the system asks the user) with one of the
// schedule's options, waited for. Wine always gives an elevated token, so
// tests put a double here.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/AdminRights.h"
#include "platform/Seam.h"

namespace dt {

class ScheduleElevation {
public:
    virtual ~ScheduleElevation() = default;
    // The token is a limited one (TokenElevationTypeLimited): an administrator
    // under UAC who has not elevated, or nothing more can be had without another user.
    virtual bool Limited() = 0;
    // This program, elevated, with parameters; owner is the window the
    // system's question belongs to. Returns once the copy has ended.
    virtual ElevatedRun RunElevated(HWND owner, const std::string& parameters) = 0;
};

extern Seam<ScheduleElevation> ScheduleElevationSeam;

}  // namespace dt
