#pragma once
// Helpers of the in-process window tests.
#include <windows.h>

#include <string>
#include <vector>

#include "common/LogCapture.h"

namespace dttest {

// Handles pending window messages.
inline void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A fresh, empty folder under the prefix's temporary folder.
std::string MakeTempFolder();
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace dttest
