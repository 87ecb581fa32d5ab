#pragma once
// The mark Windows puts on a file that came from the internet (its
// Zone.Identifier stream): the help viewer shows the pages of such a help
// file blank. Behind a seam: tests give files a mark that their file system
// (Wine's) cannot hold.
#include <windows.h>

#include <string>

#include "platform/Seam.h"

namespace dt {

class DownloadMarks {
public:
    virtual ~DownloadMarks() = default;
    virtual bool Has(const std::wstring& file) = 0;
    // False when the mark stays (a folder the user may not write).
    virtual bool Remove(const std::wstring& file) = 0;
};

extern Seam<DownloadMarks> DownloadMarksSeam;

// The help file made readable before it is opened: its mark removed, or,
// where that cannot be done, one message over owner saying how to unblock
// it. True when the file carries no mark any more.
bool ClearHelpFileMark(HWND owner, const std::wstring& helpFile);

// What that message says.
std::string BlockedHelpMessage(const std::string& helpFile);

}  // namespace dt
