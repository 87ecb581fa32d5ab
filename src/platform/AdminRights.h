#pragma once
// Whether the program runs with an administrator's rights, and starting it
// again with them. Behind a seam: Wine gives every process an elevated
// administrator's token and has no elevation prompt, so a test puts its own
// answers in place.
#include <cstdint>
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

// The elevation error a program's start may fail with (its manifest asks for
// an administrator).
constexpr uint32_t ElevationRequiredError = 740;

}  // namespace dt
