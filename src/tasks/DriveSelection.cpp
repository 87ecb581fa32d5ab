#include "tasks/DriveSelection.h"

#include <windows.h>

#include <array>
#include <optional>

#include "platform/TextConv.h"

namespace dt {

namespace {

std::string RootPath(char letter) { return std::string(1, letter) + ":\\"; }

class SystemDriveTypes : public DriveTypes {
public:
    unsigned TypeOf(char letter) override { return SystemDriveType(letter); }
};

std::shared_ptr<DriveTypes> MakeSystemDriveTypes() { return std::make_shared<SystemDriveTypes>(); }

class RememberedDriveTypes : public DriveTypes {
public:
    explicit RememberedDriveTypes(std::shared_ptr<DriveTypes> source) : source_(std::move(source)) {}
    unsigned TypeOf(char letter) override {
        if (letter < 'A' || letter > 'Z') return source_->TypeOf(letter);
        std::optional<unsigned>& type = types_[static_cast<size_t>(letter - 'A')];
        if (!type) type = source_->TypeOf(letter);
        return *type;
    }

private:
    std::shared_ptr<DriveTypes> source_;
    std::array<std::optional<unsigned>, 26> types_{};
};

}  // namespace

unsigned DriveTypeOf(char letter) { return DriveTypesSeam.Get().TypeOf(letter); }

constinit Seam<DriveTypes> DriveTypesSeam(MakeSystemDriveTypes);

DriveTypesSnapshot::DriveTypesSnapshot()
    : override_(DriveTypesSeam.Override(std::make_shared<RememberedDriveTypes>(DriveTypesSeam.Shared()))) {}

unsigned SystemDriveType(char letter) { return GetDriveTypeA(RootPath(letter).c_str()); }

std::string VolumeLabel(char letter) {
    char label[260] = {};
    char fileSystem[255] = {};
    DWORD serial = 0, maxComponent = 0, flags = 0;
    // A drive without a readable label still gets its item, with empty brackets.
    if (!GetVolumeInformationA(RootPath(letter).c_str(), label, sizeof label, &serial, &maxComponent, &flags,
                               fileSystem, sizeof fileSystem))
        return {};
    label[sizeof label - 1] = '\0';
    return FromAnsi(label);
}

DriveSelection LoadDriveSelection(const std::string& storedText) {
    return DriveSelectionFromText(storedText, DriveTypeOf);
}

void FillDriveList(CheckListBox& list, DriveSelection& selection) {
    list.Reset();
    for (int i = 0; i < 26; ++i) {
        const char letter = DriveLetter(i);
        bool& selected = selection[static_cast<size_t>(i)];
        if (!IsSelectableDriveType(DriveTypeOf(letter))) {
            selected = false;
            continue;
        }
        list.AddItem(DriveItemText(letter, VolumeLabel(letter)), 0, selected);
    }
    if (list.Count() > 0) list.Select(0);
}

void TakeDriveList(const CheckListBox& list, DriveSelection& selection) {
    for (int item = 0; item < list.Count(); ++item) {
        const int index = DriveIndexOfItem(list.Text(item));
        if (index >= 0) selection[static_cast<size_t>(index)] = list.Checked(item);
    }
}

}  // namespace dt
