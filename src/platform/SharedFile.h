#pragma once
// Files another computer reads: the whole file read at once, and a file
// written beside its place under a temporary name and moved into place, so
// that a reader never sees half of it.
#include <cstdint>
#include <optional>
#include <string>

namespace dt {

// The file's bytes; none when it cannot be opened or read. Others may be
// writing it meanwhile.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Writes bytes to "<path>.tmp", then moves it over path. 0 when done, else
// the system's error (the temporary file is taken away again).
uint32_t WriteFileInPlace(const std::string& path, const std::string& bytes);
// The computer's name (NetBIOS); empty when the system gives none.
std::string ComputerName();

}  // namespace dt
