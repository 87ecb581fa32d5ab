#pragma once
// Custom-task rules that need no Windows call: where the file lies, the five
// keys of a slot with their text forms and defaults, the settings dialog's
// checks and the menu caption.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dt {

// One value at a time of a profile (INI) file. The program goes through the
// system's profile functions; tests use MemoryIniFile.
class IniFile {
public:
    virtual ~IniFile() = default;
    // The stored value, or fallback when the file, section or key is missing.
    virtual std::string ReadIniString(const std::string& section, const std::string& key,
                                      const std::string& fallback, const std::string& file) = 0;
    // Creates the file, section and key as needed. 0 when written, else the
    // system's error code (a read-only program folder): the caller reports
    // it, and the slots go on from what they hold.
    virtual uint32_t WriteIniString(const std::string& section, const std::string& key,
                                    const std::string& value, const std::string& file) = 0;
};

// What the profile functions give back for a value stored as `stored`:
// blanks around it removed, then one pair of the same quotation marks ("..."
// or '...') around the whole of it removed.
std::string ProfileValueAsRead(const std::string& stored);

// The text to store so that the profile functions give `value` back exactly:
// a value that they would change (surrounding blanks, a surrounding pair of
// quotation marks) gets one more pair of double quotation marks.
std::string ProfileValueToWrite(const std::string& value);

// Values kept in memory, keys in the order of their first writing; section
// and key names are compared without regard to case, and values read back
// as the profile functions read them (ProfileValueAsRead).
class MemoryIniFile : public IniFile {
public:
    std::string ReadIniString(const std::string& section, const std::string& key,
                              const std::string& fallback, const std::string& file) override;
    uint32_t WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                            const std::string& file) override;
    // The (key, value) pairs of one section, in order, as stored.
    std::vector<std::pair<std::string, std::string>> Section(const std::string& file,
                                                             const std::string& section) const;

private:
    struct Entry {
        std::string File, Section, Key, Value;
    };
    std::vector<Entry> entries_;
};

// What one slot keeps in the file.
struct CustomSlot {
    bool Exist = false;  // key "Usual": the slot is in use
    bool RunEnabled = false;
    int16_t ListIndex = -1;
    std::string TaskName;
    std::string CommandLine;

    bool operator==(const CustomSlot&) const = default;
};

// Reads the five keys of section `number`. Every key is read: a value that
// cannot be read as its type takes its default, so a damaged "Usual",
// "RunEnabled" or "ListIndex" never costs the slot its name and command line.
CustomSlot ReadCustomSlot(IniFile& ini, const std::string& file, int32_t number);
// Writes the five keys in their order: Usual, RunEnabled, ListIndex,
// TaskName, CommandLine; booleans as True/False, the row in decimal; the two
// texts so that they read back exactly (ProfileValueToWrite). Every key is
// tried; the result is the error code of the first that failed, 0 when none.
uint32_t SaveCustomSlot(IniFile& ini, const std::string& file, int32_t number, const CustomSlot& slot);
// The same for the keys whose value differs from what the file holds
// (stored, as last read or written); nothing at all when none does.
uint32_t SaveCustomSlotChanges(IniFile& ini, const std::string& file, int32_t number, const CustomSlot& slot,
                               const CustomSlot& stored);
// Reads the slot as ReadCustomSlot does, then writes back what the file
// lacks or holds in another form than SaveCustomSlot would write (a boolean
// as "1", a row as "+3"), in the same order. Afterwards the file holds every
// key; a slot already complete costs no write. writeError (when given)
// receives the error code of the first write-back that failed, else 0.
CustomSlot LoadCustomSlot(IniFile& ini, const std::string& file, int32_t number, uint32_t* writeError = nullptr);

// folder + "\CustomTask.ini", one backslash also at a drive root.
std::string CustomTaskIniPathIn(const std::string& folder);

// Item k (1 to 9) of the custom-task menu: the task name, then "(&k)".
std::string CustomTaskMenuCaption(const std::string& taskName, int k);

// A browsed program path becomes the whole command line, always quoted.
std::string QuotedCommandPath(const std::string& path);

// The warning that refuses the settings dialog's OK, or nothing when both
// texts hold more than spaces.
std::optional<std::string> CustomSettingProblem(const std::string& taskName,
                                                const std::string& commandLine);
// The warning that refuses the dialog's OK when the file could not keep the
// typed texts exactly: the characters its code page lacks.
std::string UnsavableCharsMessage(const std::string& characters);

}  // namespace dt
