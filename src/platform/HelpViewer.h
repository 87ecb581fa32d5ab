#pragma once
// The program's help file, opened at a page: the page of the window F1 is
// pressed in, or the start page from the help menu. Behind a seam, so that
// tests see which page a window asks for.
#include <windows.h>

#include <string>

#include "platform/Seam.h"

namespace dt {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // page: a page of the file with an optional anchor ("finish.htm#countdown");
    // empty for the file's own start page.
    virtual void Open(HWND owner, const std::string& page) = 0;
};

extern Seam<HelpViewer> HelpViewerSeam;
inline HelpViewer& Help() { return HelpViewerSeam.Get(); }

}  // namespace dt
