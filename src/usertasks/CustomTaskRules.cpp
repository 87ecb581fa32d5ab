#include "usertasks/CustomTaskRules.h"

#include <optional>

#include "platform/TextRules.h"
#include "platform/ValueText.h"

namespace dt {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool WhollyQuoted(const std::string& text) {
    return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
}

}  // namespace

std::string ProfileValueAsRead(const std::string& stored) {
    const std::string value = TrimBlanks(stored);
    return WhollyQuoted(value) ? value.substr(1, value.size() - 2) : value;
}

std::string ProfileValueToWrite(const std::string& value) {
    const bool changedOnReading =
        !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || WhollyQuoted(value));
    return changedOnReading ? "\"" + value + "\"" : value;
}

std::string MemoryIniFile::ReadIniString(const std::string& section, const std::string& key,
                                         const std::string& fallback, const std::string& file) {
    for (const Entry& e : entries_)
        if (e.File == file && EqualsIgnoreCase(e.Section, section) && EqualsIgnoreCase(e.Key, key))
            return ProfileValueAsRead(e.Value);
    return fallback;
}

uint32_t MemoryIniFile::WriteIniString(const std::string& section, const std::string& key,
                                       const std::string& value, const std::string& file) {
    for (Entry& e : entries_)
        if (e.File == file && EqualsIgnoreCase(e.Section, section) && EqualsIgnoreCase(e.Key, key)) {
            e.Value = value;
            return 0;
        }
    entries_.push_back({file, section, key, value});
    return 0;
}

std::vector<std::pair<std::string, std::string>> MemoryIniFile::Section(const std::string& file,
                                                                        const std::string& section) const {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const Entry& e : entries_)
        if (e.File == file && EqualsIgnoreCase(e.Section, section)) keys.emplace_back(e.Key, e.Value);
    return keys;
}

CustomSlot ReadCustomSlot(IniFile& ini, const std::string& file, int32_t number) {
    const std::string section = std::to_string(number);
    CustomSlot slot;
    slot.Exist = TextToBool(ini.ReadIniString(section, "Usual", "False", file), false);
    slot.RunEnabled = TextToBool(ini.ReadIniString(section, "RunEnabled", "False", file), false);
    slot.ListIndex = TextToInt16(ini.ReadIniString(section, "ListIndex", "-1", file), -1);
    slot.TaskName = ini.ReadIniString(section, "TaskName", "", file);
    slot.CommandLine = ini.ReadIniString(section, "CommandLine", "", file);
    return slot;
}

namespace {

// Keeps the first failure of several writes.
class FirstError {
public:
    void Take(uint32_t error) {
        if (first_ == 0) first_ = error;
    }
    uint32_t Get() const { return first_; }

private:
    uint32_t first_ = 0;
};

}  // namespace

namespace {

uint32_t SaveSlotKeys(IniFile& ini, const std::string& file, int32_t number, const CustomSlot& slot,
                      const CustomSlot* stored) {
    const std::string section = std::to_string(number);
    FirstError error;
    if (!stored || stored->Exist != slot.Exist)
        error.Take(ini.WriteIniString(section, "Usual", BoolText(slot.Exist), file));
    if (!stored || stored->RunEnabled != slot.RunEnabled)
        error.Take(ini.WriteIniString(section, "RunEnabled", BoolText(slot.RunEnabled), file));
    if (!stored || stored->ListIndex != slot.ListIndex)
        error.Take(ini.WriteIniString(section, "ListIndex", std::to_string(slot.ListIndex), file));
    if (!stored || stored->TaskName != slot.TaskName)
        error.Take(ini.WriteIniString(section, "TaskName", ProfileValueToWrite(slot.TaskName), file));
    if (!stored || stored->CommandLine != slot.CommandLine)
        error.Take(ini.WriteIniString(section, "CommandLine", ProfileValueToWrite(slot.CommandLine), file));
    return error.Get();
}

}  // namespace

uint32_t SaveCustomSlot(IniFile& ini, const std::string& file, int32_t number, const CustomSlot& slot) {
    return SaveSlotKeys(ini, file, number, slot, nullptr);
}

uint32_t SaveCustomSlotChanges(IniFile& ini, const std::string& file, int32_t number, const CustomSlot& slot,
                               const CustomSlot& stored) {
    return SaveSlotKeys(ini, file, number, slot, &stored);
}

namespace {

// The key's text as the profile functions give it, or nothing when the key is
// missing: a key that gives the first fallback back is read again with
// another, which only a stored value survives.
std::optional<std::string> StoredText(IniFile& ini, const std::string& section, const std::string& key,
                                      const std::string& file) {
    std::string text = ini.ReadIniString(section, key, "0", file);
    if (text == "0" && ini.ReadIniString(section, key, "1", file) != "0") return std::nullopt;
    return text;
}

}  // namespace

CustomSlot LoadCustomSlot(IniFile& ini, const std::string& file, int32_t number, uint32_t* writeError) {
    const std::string section = std::to_string(number);
    const auto usual = StoredText(ini, section, "Usual", file);
    const auto runEnabled = StoredText(ini, section, "RunEnabled", file);
    const auto listIndex = StoredText(ini, section, "ListIndex", file);
    const auto taskName = StoredText(ini, section, "TaskName", file);
    const auto commandLine = StoredText(ini, section, "CommandLine", file);

    CustomSlot slot;
    slot.Exist = TextToBool(usual.value_or("False"), false);
    slot.RunEnabled = TextToBool(runEnabled.value_or("False"), false);
    slot.ListIndex = TextToInt16(listIndex.value_or("-1"), -1);
    slot.TaskName = taskName.value_or("");
    slot.CommandLine = commandLine.value_or("");

    FirstError error;
    const auto keep = [&](const char* key, const std::optional<std::string>& stored, const std::string& text) {
        if (stored != text) error.Take(ini.WriteIniString(section, key, text, file));
    };
    keep("Usual", usual, BoolText(slot.Exist));
    keep("RunEnabled", runEnabled, BoolText(slot.RunEnabled));
    keep("ListIndex", listIndex, std::to_string(slot.ListIndex));
    // A stored text already reads back as the slot holds it.
    if (!taskName) error.Take(ini.WriteIniString(section, "TaskName", ProfileValueToWrite(slot.TaskName), file));
    if (!commandLine)
        error.Take(ini.WriteIniString(section, "CommandLine", ProfileValueToWrite(slot.CommandLine), file));
    if (writeError) *writeError = error.Get();
    return slot;
}

std::string CustomTaskIniPathIn(const std::string& folder) { return JoinPath(folder, "CustomTask.ini"); }

std::string CustomTaskMenuCaption(const std::string& taskName, int k) {
    return taskName + "(&" + std::to_string(k) + ")";
}

std::string QuotedCommandPath(const std::string& path) { return "\"" + path + "\""; }

namespace {

// Only spaces are trimmed; any other character makes the text count.
bool SpacesOnly(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::optional<std::string> CustomSettingProblem(const std::string& taskName,
                                                const std::string& commandLine) {
    if (SpacesOnly(taskName)) return std::string("タスク名が指定されていません。");
    if (SpacesOnly(commandLine)) return std::string("実行コマンドが指定されていません。");
    return std::nullopt;
}

std::string UnsavableCharsMessage(const std::string& characters) {
    return "次の文字はこのコンピュータの文字コードで保存できません:" + characters;
}

}  // namespace dt
