#pragma once
// The calling thread made DPI-unaware while the object lives, so that the
// windows made meanwhile (an old plug-in's dialog, laid out in pixels for
// 96 DPI) are scaled by the system, not drawn small or cut in a program
// that is itself DPI-aware. Nothing where the system has no thread
// contexts (before Windows 10 1607): there the system's DPI holds anyway.
#include <windows.h>

namespace dt {

class DpiUnawareScope {
public:
    DpiUnawareScope();
    ~DpiUnawareScope();
    DpiUnawareScope(const DpiUnawareScope&) = delete;
    DpiUnawareScope& operator=(const DpiUnawareScope&) = delete;

private:
    HANDLE previous_ = nullptr;  // the thread's context before; none when nothing changed
};

}  // namespace dt
