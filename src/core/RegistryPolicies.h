#pragma once
// The policies an administrator set in the registry, read as one snapshot:
// every section under HKCU\Software\Policies\Dusktender, then under HKLM
// (the computer's policy wins over the user's). String values are taken as
// they stand, numbers (REG_DWORD) as their decimal text.
#include "core/Policies.h"

namespace dt {

class RegistryPolicies : public PolicySource {
public:
    RegistryPolicies() { Reload(); }
    std::optional<std::string> Value(const std::string& section, const std::string& key) const override {
        return snapshot_.Value(section, key);
    }
    bool Reload() override;

private:
    MemoryPolicies snapshot_;
};

}  // namespace dt
