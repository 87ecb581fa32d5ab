#pragma once
// What an administrator has set for the program through policy:
// HKLM\Software\Policies\Dusktender\<section> (and the same under HKCU; the
// computer's wins), the same sections, value names and texts as the user's
// settings. A value set there is the one the program uses and never writes
// back. The program reads a snapshot, taken at start-up and again when the
// system says policies changed. Tests put a MemoryPolicies here.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/Seam.h"

namespace dt {

// Shown beside (or instead of) a control whose value a policy sets.
extern const char* const SetByPolicyText;  // 「管理者によって設定されています」
// Under HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER.
extern const char* const PolicyKeyPath;    // "Software\\Policies\\Dusktender"

class PolicySource {
public:
    virtual ~PolicySource() = default;
    // The text a policy sets for section/key (names without regard to case), or nothing.
    virtual std::optional<std::string> Value(const std::string& section, const std::string& key) const = 0;
    // Takes the snapshot again; true when it differs from the one before.
    virtual bool Reload() = 0;
};

class MemoryPolicies : public PolicySource {
public:
    std::optional<std::string> Value(const std::string& section, const std::string& key) const override;
    bool Reload() override { return false; }
    bool operator==(const MemoryPolicies& other) const { return values_ == other.values_; }
    void Set(const std::string& section, const std::string& key, const std::string& value);
    void Remove(const std::string& section, const std::string& key);

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

extern Seam<PolicySource> PolicySeam;
PolicySource& Policies();
bool SetByPolicy(const std::string& section, const std::string& key);

}  // namespace dt
