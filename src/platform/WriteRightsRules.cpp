#include "platform/WriteRightsRules.h"

#include <map>

namespace dt {

namespace {

constexpr const char* kAdministrators = "S-1-5-32-544";
constexpr const char* kSystem = "S-1-5-18";
constexpr const char* kTrustedInstaller = "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
constexpr const char* kOwnerRights = "S-1-3-4";

}  // namespace

bool IsTrustedWriter(const std::string& sid, const std::string& owner) {
    return sid == kAdministrators || sid == kSystem || sid == kTrustedInstaller || sid == kOwnerRights ||
           (!owner.empty() && sid == owner);
}

bool OthersMayWrite(const ObjectRights& rights) {
    if (rights.Missing) return false;
    if (!rights.HasDacl) return true;
    // The system reads the list in order: a right denied to a SID before an
    // entry grants it is not granted by that entry.
    std::map<std::string, uint32_t> denied;
    for (const AccessEntry& entry : rights.Entries) {
        if (entry.Flags & InheritOnlyEntry) continue;  // for the children only
        if (entry.What == AccessEntry::Deny) {
            denied[entry.Sid] |= entry.Mask;
            continue;
        }
        if (entry.What != AccessEntry::Allow || IsTrustedWriter(entry.Sid, rights.Owner)) continue;
        const auto before = denied.find(entry.Sid);
        const uint32_t deniedMask = before == denied.end() ? 0u : before->second;
        if (entry.Mask & ChangingRights & ~deniedMask) return true;
    }
    return false;
}

}  // namespace dt
