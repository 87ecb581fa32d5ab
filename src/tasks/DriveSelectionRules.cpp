#include "tasks/DriveSelectionRules.h"

namespace dt {

bool IsSelectableDriveType(unsigned driveType) {
    return driveType == DriveTypeFixed || driveType == DriveTypeRamdisk;
}

char DriveLetter(int index) { return static_cast<char>('A' + index); }

DriveSelection DriveSelectionFromText(const std::string& text, const DriveTypeLookup& driveType) {
    DriveSelection selection{};
    for (int i = 0; i < 26; ++i) {
        const bool stored = static_cast<size_t>(i) < text.size() && text[static_cast<size_t>(i)] == '1';
        selection[static_cast<size_t>(i)] = stored && IsSelectableDriveType(driveType(DriveLetter(i)));
    }
    return selection;
}

std::string DriveSelectionText(const DriveSelection& selection) {
    std::string text;
    for (const bool selected : selection) text += selected ? '1' : '0';
    return text;
}

std::string DriveItemText(char letter, const std::string& label) {
    return std::string(1, letter) + ": [" + label + "]";
}

int DriveIndexOfItem(const std::string& itemText) {
    if (itemText.empty() || itemText[0] < 'A' || itemText[0] > 'Z') return -1;
    return itemText[0] - 'A';
}

}  // namespace dt
