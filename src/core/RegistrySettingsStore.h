#pragma once
// The settings store in the registry: HKEY_CURRENT_USER\Software\<app>\<section>,
// one string value per key. A write that fails (a key locked by policy, a
// full registry) is logged, once per section for the life of the store.
#include <map>
#include <set>
#include <string>

#include "core/SettingsStore.h"
#include "platform/WinHandles.h"

namespace dt {

class RegistrySettingsStore : public SettingsStore {
public:
    std::string Read(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& fallback) override;
    void Write(const std::string& app, const std::string& section, const std::string& key,
               const std::string& value) override;

private:
    // A section's key, opened at its first use and kept open: start-up reads
    // some hundred values from a few dozen sections, and each read is then
    // one trip to the registry instead of four. nullptr when the section does
    // not exist and create is false, or cannot be opened (status says why).
    HKEY Section(const std::string& app, const std::string& section, bool create, LSTATUS& status);
    // Forgets a kept key that was deleted from outside, so that the next use
    // opens (or creates) the section again.
    void Forget(const std::string& app, const std::string& section);
    void NoteWriteFailure(const std::string& app, const std::string& section, LSTATUS status);

    std::map<std::wstring, UniqueKey> sections_;
    std::set<std::wstring> failedSections_;  // already logged
};

}  // namespace dt
