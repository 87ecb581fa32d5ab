#pragma once
// The per-user settings store: (application, section, key) -> text.
// The program uses the registry; tests use the in-memory store.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/Seam.h"

namespace dt {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or fallback when the key is absent or unreadable.
    virtual std::string Read(const std::string& app, const std::string& section,
                             const std::string& key, const std::string& fallback) = 0;
    // Creates or replaces the key. A failure stops nothing: the store
    // reports it itself (the registry store logs it).
    virtual void Write(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& value) = 0;
};

class MemorySettingsStore : public SettingsStore {
public:
    std::string Read(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& fallback) override;
    void Write(const std::string& app, const std::string& section, const std::string& key,
               const std::string& value) override;
    bool Has(const std::string& app, const std::string& section, const std::string& key) const;

private:
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;
};

// The store every part of the program uses. Start-up installs the registry
// store; until then (and after Reset) an empty in-memory store serves.
extern Seam<SettingsStore> SettingsStoreSeam;
SettingsStore& Store();

}  // namespace dt
