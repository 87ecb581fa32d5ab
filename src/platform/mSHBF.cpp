#include "platform/mSHBF.h"

#include <shlobj.h>

#include "platform/FolderText.h"
#include "platform/SystemLibrary.h"
#include "platform/TextConv.h"

namespace dt {

std::string BrowseInitialFolder;

namespace {

constexpr wchar_t kShell[] = L"shell32.dll";

// An item identifier list handed out by the shell, given back to the shell's
// allocator.
class ShellItemList {
public:
    ShellItemList() = default;
    explicit ShellItemList(LPITEMIDLIST list) : list_(list) {}
    ~ShellItemList() {
        static const auto getMalloc = SystemFunction<decltype(&SHGetMalloc)>(kShell, "SHGetMalloc");
        IMalloc* allocator = nullptr;
        if (list_ && getMalloc && SUCCEEDED(getMalloc(&allocator))) {
            allocator->Free(list_);
            allocator->Release();
        }
    }
    ShellItemList(const ShellItemList&) = delete;
    ShellItemList& operator=(const ShellItemList&) = delete;

    LPITEMIDLIST get() const { return list_; }
    LPITEMIDLIST* out() { return &list_; }

private:
    LPITEMIDLIST list_ = nullptr;
};

// The text in the ANSI buffer before its first NUL.
std::string BufferText(char* buffer, size_t size) {
    buffer[size - 1] = '\0';
    return FromAnsi(buffer);
}

}  // namespace

std::string BrowseForFolder(HWND owner, int32_t root, const std::string& initialFolder, int32_t flags,
                            const std::string& title, std::string& displayNameOut) {
    // The browser expects an item identifier list for its root: a special
    // folder number is turned into one (none, the desktop, when that fails).
    static const auto specialFolder =
        SystemFunction<decltype(&SHGetSpecialFolderLocation)>(kShell, "SHGetSpecialFolderLocation");
    static const auto browse = SystemFunction<decltype(&SHBrowseForFolderA)>(kShell, "SHBrowseForFolderA");
    static const auto pathOf = SystemFunction<decltype(&SHGetPathFromIDListA)>(kShell, "SHGetPathFromIDListA");
    displayNameOut.clear();
    if (!specialFolder || !browse || !pathOf) return {};
    ShellItemList rootList;
    if (root != 0) specialFolder(owner, root, rootList.out());

    // MAX_PATH, not less: the shell writes up to that many characters here
    // and into the path buffer without being told their size.
    char displayName[MAX_PATH] = {};
    const std::string ansiTitle = ToAnsi(title);
    BROWSEINFOA info{};
    info.hwndOwner = owner;
    info.pidlRoot = rootList.get();
    info.pszDisplayName = displayName;
    info.lpszTitle = ansiTitle.c_str();
    info.ulFlags = static_cast<UINT>(flags);
    info.lpfn = BrowseCallback;
    info.lParam = 0;
    info.iImage = 0;

    BrowseInitialFolder = BrowseInitialFolderText(initialFolder);
    const ShellItemList chosen(browse(&info));

    if (!chosen.get()) {
        // Cancelled: nothing was chosen, whatever the browser left in the
        // display-name buffer.
        displayNameOut.clear();
        return {};
    }
    char path[MAX_PATH] = {};
    pathOf(chosen.get(), path);
    displayNameOut = BufferText(displayName, sizeof displayName);
    return BufferText(path, sizeof path);
}

int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM parameter, LPARAM data) {
    (void)parameter;
    (void)data;
    // SendMessage returns when the browser has handled the request, so the
    // text only has to live until then.
    if (message == BFFM_INITIALIZED && !BrowseInitialFolder.empty()) {
        try {
            const std::string ansi = ToAnsi(BrowseInitialFolder);
            SendMessageA(window, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(ansi.c_str()));
        } catch (...) {
            // Nothing is preselected then.
        }
    }
    return 0;
}

}  // namespace dt
