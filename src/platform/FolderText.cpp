#include "platform/FolderText.h"

namespace dt {

std::string FolderWithBackslash(const std::string& folder) {
    std::string text = folder.substr(0, folder.find('\0'));
    if (text.empty() || text.back() != '\\') text += '\\';
    return text;
}

std::string BrowseInitialFolderText(const std::string& folder) {
    if (!folder.empty() && folder.back() == '\\') return folder.substr(0, folder.size() - 1);
    return folder;
}

}  // namespace dt
