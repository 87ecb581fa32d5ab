#include "platform/DownloadMark.h"

#include <memory>

#include "platform/TextConv.h"

namespace dt {

namespace {

const wchar_t* const kZoneStream = L":Zone.Identifier";

class StreamMarks final : public DownloadMarks {
public:
    bool Has(const std::wstring& file) override {
        return GetFileAttributesW((file + kZoneStream).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    bool Remove(const std::wstring& file) override {
        return DeleteFileW((file + kZoneStream).c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
    }
};

std::shared_ptr<DownloadMarks> MakeStreamMarks() { return std::make_shared<StreamMarks>(); }

}  // namespace

constinit Seam<DownloadMarks> DownloadMarksSeam(MakeStreamMarks);

std::string BlockedHelpMessage(const std::string& helpFile) {
    return "ヘルプ ファイルがインターネットから取得したファイルとしてブロックされているため、ページが表示されません。\n\n" +
           helpFile +
           "\n\nエクスプローラーでこのファイルを右クリックして「プロパティ」を開き、「全般」タブの「ブロックの解除」にチェックを付けて（またはボタンを押して）「OK」を押してください。";
}

bool ClearHelpFileMark(HWND owner, const std::wstring& helpFile) {
    DownloadMarks& marks = DownloadMarksSeam.Get();
    if (!marks.Has(helpFile) || marks.Remove(helpFile)) return true;
    MessageBoxW(owner, Widen(BlockedHelpMessage(Narrow(helpFile))).c_str(), L"Dusktender", MB_OK | MB_ICONWARNING);
    return false;
}

}  // namespace dt
