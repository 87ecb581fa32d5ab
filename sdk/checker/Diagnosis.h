#pragma once
// Why the program would refuse a DLL, and what in a kept plug-in's exports
// its author should look at: read from the file and the system's answer to
// the load, in the words the checker prints.
#include <string>
#include <vector>

#include "PeImage.h"

namespace dtcheck {

struct LoadFacts {
    std::string Folder;       // the DLL's folder, UTF-8
    unsigned long LoadError;  // the system's error code after the refused load
    PeImage Image;
};

// At least one line.
std::vector<std::string> RefusalReasons(const LoadFacts& facts);

// The plug-in functions of a kept DLL that the program will not find, and
// what follows from each; empty when all six are there.
std::vector<std::string> ExportNotes(const PeImage& image);

}  // namespace dtcheck
