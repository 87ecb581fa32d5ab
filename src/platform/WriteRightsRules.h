#pragma once
// Who may change a file or a folder, from its owner and its access list:
// whether anyone but the owner, the administrators, the system and the
// installer service is granted a right that changes it (writing or adding,
// deleting, changing its rights or its owner). No Windows calls: the entries
// come in as values (ObjectRights reads them).
#include <cstdint>
#include <string>
#include <vector>

namespace dt {

// One entry of an access list, with its SID as text ("S-1-5-32-545").
struct AccessEntry {
    enum Type { Allow, Deny, Other } What = Allow;
    uint32_t Flags = 0;  // the entry's inheritance flags (InheritOnlyEntry, ...)
    uint32_t Mask = 0;   // the rights it grants or denies
    std::string Sid;
};

// The entry flags that matter here, as the system numbers them.
constexpr uint32_t InheritOnlyEntry = 0x08;
constexpr uint32_t InheritedEntry = 0x10;

struct ObjectRights {
    std::string Owner;  // the owner's SID as text
    bool HasDacl = true;  // false: no access list at all, everyone may do anything
    bool Missing = false;  // no such file yet: the folders it would be made in decide
    std::vector<AccessEntry> Entries;  // in the list's order
};

// The rights that change a file, or a folder's content: write or add a file,
// append or add a folder, delete a child, delete, change the rights or the
// owner, and the generic write and all.
constexpr uint32_t ChangingRights = 0x00000002u | 0x00000004u | 0x00000040u | 0x00010000u | 0x00040000u |
                                    0x00080000u | 0x40000000u | 0x10000000u;

// The SIDs whose writing is no one else's: Administrators, SYSTEM,
// TrustedInstaller and the owner's rights (the owner itself is the object's).
bool IsTrustedWriter(const std::string& sid, const std::string& owner);

// True when someone else may change the object: an entry that applies to it
// (not inherit-only; inherited or its own) grants a changing right to a SID
// that is not trusted, and no earlier entry denies that SID those rights. No
// access list at all counts as everyone; a missing file as no one.
bool OthersMayWrite(const ObjectRights& rights);

}  // namespace dt
