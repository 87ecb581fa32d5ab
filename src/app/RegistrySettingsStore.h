#pragma once
// The settings store in the registry: HKEY_CURRENT_USER\Software\<app>\<section>,
// one string value per key.
#include "app/SettingsStore.h"

namespace dt {

class RegistrySettingsStore : public SettingsStore {
public:
    std::string Read(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& fallback) override;
    void Write(const std::string& app, const std::string& section, const std::string& key,
               const std::string& value) override;
};

}  // namespace dt
