#include "core/Policies.h"

#include <memory>

#include "platform/TextRules.h"

namespace dt {

const char* const SetByPolicyText = "管理者によって設定されています";
const char* const PolicyKeyPath = "Software\\Policies\\Dusktender";

namespace {
std::pair<std::string, std::string> MakeKey(const std::string& section, const std::string& key) {
    return {ToUpperAscii(section), ToUpperAscii(key)};
}
std::shared_ptr<PolicySource> MakeNoPolicies() { return std::make_shared<MemoryPolicies>(); }
}  // namespace

constinit Seam<PolicySource> PolicySeam(MakeNoPolicies);

std::optional<std::string> MemoryPolicies::Value(const std::string& section, const std::string& key) const {
    const auto it = values_.find(MakeKey(section, key));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryPolicies::Set(const std::string& section, const std::string& key, const std::string& value) {
    values_[MakeKey(section, key)] = value;
}

void MemoryPolicies::Remove(const std::string& section, const std::string& key) {
    values_.erase(MakeKey(section, key));
}

PolicySource& Policies() { return PolicySeam.Get(); }

bool SetByPolicy(const std::string& section, const std::string& key) {
    return Policies().Value(section, key).has_value();
}

}  // namespace dt
