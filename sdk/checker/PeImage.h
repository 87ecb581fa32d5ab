#pragma once
// What the checker reads from a DLL file itself, without loading it: the
// processor it is built for, the names it exports and the DLLs it imports.
// Only the file's bytes are read: nothing of the DLL runs.
#include <cstdint>
#include <string>
#include <vector>

namespace dtcheck {

struct PeImage {
    bool Valid = false;                // a Windows image whose headers could be read
    uint16_t Machine = 0;              // IMAGE_FILE_MACHINE_...
    std::vector<std::string> Exports;  // the exported names, as they are written
    std::vector<std::string> Imports;  // the DLLs it needs at load time
};

PeImage ReadPeImage(const std::wstring& path);

// The processor the checker itself is built for: the program's, since both
// are built alike.
uint16_t OwnMachine();

// "32 ビット (x86)", "64 ビット (x64)"...
std::string MachineName(uint16_t machine);

}  // namespace dtcheck
