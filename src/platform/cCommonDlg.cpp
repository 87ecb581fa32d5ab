#include "platform/cCommonDlg.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "platform/TextRules.h"
#include "platform/SystemLibrary.h"
#include "platform/TextConv.h"

namespace dt {

namespace {

std::string CurrentFolder() {
    std::vector<wchar_t> buffer(MAX_PATH + 1, L'\0');
    const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    return n && n < buffer.size() ? Narrow(buffer.data()) : std::string();
}

std::string TextBeforeDoubleNul(const std::vector<char>& buffer) {
    std::string text(buffer.begin(), buffer.end());
    const size_t end = text.find(std::string(2, '\0'));
    text = text.substr(0, end);
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

}  // namespace

cCommonDlg::cCommonDlg() : InitDir(CurrentFolder()) { Filter("All Files (*.*)|*.*"); }

void cCommonDlg::Filter(const std::string& strNewFilter) {
    filter_ = strNewFilter;
    systemFilter_ = BuildSystemFilter(strNewFilter);
}

void cCommonDlg::Show(int16_t kind) {
    Action = kind;
    ErrNumber = 0;
    const size_t fileSize = MaxFileSize > 1 ? static_cast<size_t>(MaxFileSize) : 1;
    // File buffer: the name in ANSI, cut to MaxFileSize - 1 bytes, NUL-padded.
    std::vector<char> file(fileSize, '\0');
    const std::string ansiName = ToAnsi(FileName);
    std::copy_n(ansiName.begin(), std::min(ansiName.size(), fileSize - 1), file.begin());
    std::string ansiTitle = ToAnsi(FileTitle);
    std::vector<char> title(ansiTitle.begin(), ansiTitle.end());
    title.push_back('\0');

    const std::string filter = ToAnsi(systemFilter_) + '\0';  // c_str adds the second NUL
    const std::string initDir = ToAnsi(InitDir), caption = ToAnsi(DialogTitle);
    const std::string defaultExt = ToAnsi(TrimAtNull(DefaultExt));

    OPENFILENAMEA record{};
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    record.hwndOwner = Form;
    record.lpstrFilter = filter.c_str();
    record.nFilterIndex = static_cast<DWORD>(FilterIndex);
    record.lpstrFile = file.data();
    record.nMaxFile = static_cast<DWORD>(fileSize);
    record.lpstrFileTitle = title.data();
    record.nMaxFileTitle = static_cast<DWORD>(title.size());
    record.lpstrInitialDir = initDir.empty() ? nullptr : initDir.c_str();
    record.lpstrTitle = caption.c_str();
    record.Flags = static_cast<DWORD>(flags);
    record.lpstrDefExt = defaultExt.c_str();

    static const auto open = SystemFunction<decltype(&GetOpenFileNameA)>(L"comdlg32.dll", "GetOpenFileNameA");
    static const auto save = SystemFunction<decltype(&GetSaveFileNameA)>(L"comdlg32.dll", "GetSaveFileNameA");
    static const auto extendedError =
        SystemFunction<decltype(&CommDlgExtendedError)>(L"comdlg32.dll", "CommDlgExtendedError");
    const auto show = kind == 1 ? open : save;
    const BOOL result = show ? show(&record) : 0;
    if (result == 1) {
        FileName = FromAnsi(TextBeforeDoubleNul(file));
        title.push_back('\0');
        FileTitle = TrimBlanks(FromAnsi(title.data()));
    } else if (result != 0) {
        ErrNumber = static_cast<int32_t>(extendedError ? extendedError() : 0);
    } else if (CancelError) {
        CancelButton = true;
        FileName.clear();
    }
}

}  // namespace dt
