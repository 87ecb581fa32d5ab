#include "core/SettingsStore.h"

#include "platform/TextRules.h"

namespace dt {

namespace {

// Section and key names are compared without regard to case, as in the registry.
std::tuple<std::string, std::string, std::string> MakeKey(const std::string& app,
                                                          const std::string& section,
                                                          const std::string& key) {
    return {ToUpperAscii(app), ToUpperAscii(section), ToUpperAscii(key)};
}

std::shared_ptr<SettingsStore> MakeEmptyStore() { return std::make_shared<MemorySettingsStore>(); }

}  // namespace

constinit Seam<SettingsStore> SettingsStoreSeam(MakeEmptyStore);

std::string MemorySettingsStore::Read(const std::string& app, const std::string& section,
                                      const std::string& key, const std::string& fallback) {
    const auto it = values_.find(MakeKey(app, section, key));
    return it == values_.end() ? fallback : it->second;
}

void MemorySettingsStore::Write(const std::string& app, const std::string& section,
                                const std::string& key, const std::string& value) {
    values_[MakeKey(app, section, key)] = value;
}

bool MemorySettingsStore::Has(const std::string& app, const std::string& section,
                              const std::string& key) const {
    return values_.count(MakeKey(app, section, key)) != 0;
}

SettingsStore& Store() { return SettingsStoreSeam.Get(); }

}  // namespace dt
