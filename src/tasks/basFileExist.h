#pragma once
#include <string>

namespace dt {

// True when the attributes of the path can be read; a folder counts as existing.
bool FileExist(const std::string& path);

}  // namespace dt
