#pragma once
// Records the help pages the program opens instead of opening them.
#include <string>
#include <vector>

#include "platform/HelpViewer.h"

namespace dttest {

struct RecordingHelp : dt::HelpViewer {
    std::vector<std::string> Pages;  // "<start>" for the file's start page
    void Open(HWND, const std::string& page) override { Pages.push_back(page.empty() ? "<start>" : page); }
};

}  // namespace dttest
