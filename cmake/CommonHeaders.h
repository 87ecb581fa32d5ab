// The system and standard headers that nearly every file of the program's
// libraries and of the window tests includes, compiled once per build
// (target_precompile_headers in CMakeLists.txt): parsing <windows.h> alone
// took most of each file's compile time. Each file still includes what it
// uses; the logic tier builds the pure files without any of this.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
