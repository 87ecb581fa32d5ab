#include "platform/HelpViewer.h"

#include <shellapi.h>

#include <memory>

#include "platform/DownloadMark.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemLibrary.h"
#include "platform/TextRules.h"
#include "platform/TextConv.h"

namespace dt {

namespace {

// dusktender.chm of the program's folder. ANSI, as the shell is asked
// everywhere else (the help file and the home page).
class FileHelp final : public HelpViewer {
public:
    void Open(HWND owner, const std::string& page) override {
        static const auto shellExecute = SystemFunction<decltype(&ShellExecuteA)>(L"shell32.dll", "ShellExecuteA");
        if (!shellExecute) return;
        const std::string folder = ProgramFolder();
        const std::string path = JoinPath(folder, "dusktender.chm");
        // Opened all the same: the message has said why its pages are blank.
        ClearHelpFileMark(owner, Widen(path));
        const std::string file = ToAnsi(path);
        const std::string where = ToAnsi(folder);
        if (page.empty()) {
            shellExecute(owner, "Open", file.c_str(), "", where.c_str(), SW_SHOWNORMAL);
            return;
        }
        // The help viewer takes "<file>::/<page>" for a page inside the file.
        const std::string at = "\"" + file + "::/" + page + "\"";
        shellExecute(owner, "open", "hh.exe", at.c_str(), where.c_str(), SW_SHOWNORMAL);
    }
};

std::shared_ptr<HelpViewer> MakeFileHelp() { return std::make_shared<FileHelp>(); }

}  // namespace

constinit Seam<HelpViewer> HelpViewerSeam(MakeFileHelp);

}  // namespace dt
