#pragma once
// Whether the program runs with an administrator's rights, and starting it
// again with them. Behind a seam: Wine gives every process an elevated
// administrator's token and has no elevation prompt, so a test puts its own
// answers in place.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Seam.h"

namespace dt {

class AdminRights {
public:
    virtual ~AdminRights() = default;
    // True when the administrators' group is in force in the program's token:
    // an elevated token on Vista and later, a member of Administrators on
    // 2000 and XP. A limited token (UAC) holds the group for denying only.
    virtual bool Held();
    // Starts this program's file again with the parameters, asking for an
    // administrator's rights (the system's elevation prompt; the Run As box
    // on 2000 and XP), in the program folder. 0 when it started; the system's
    // error otherwise (ERROR_CANCELLED when the user said no).
    virtual uint32_t StartElevated(const std::string& parameters);
};
extern Seam<AdminRights> AdminRightsSeam;

// The token is a limited one (TokenElevationTypeLimited, Vista and later):
// an administrator under UAC who has not elevated. False before Vista.
bool TokenLimited();

struct ElevatedRun {
    // The copy could not be started: an HRESULT, HRESULT_FROM_WIN32(ERROR_CANCELLED)
    // when the user refused the elevation.
    std::optional<uint32_t> Error;
    uint32_t ExitCode = 0;
};
constexpr uint32_t kElevationRefused = 0x800704C7;  // HRESULT_FROM_WIN32(ERROR_CANCELLED)

// This program's file, elevated, with the parameters and no window of its
// own; owner is the window the system's question belongs to. Returns once
// the copy has ended, the owner's messages served meanwhile.
ElevatedRun RunElevatedAndWait(HWND owner, const std::string& parameters);

// The elevation error a program's start may fail with (its manifest asks for
// an administrator).
constexpr uint32_t ElevationRequiredError = 740;

}  // namespace dt
