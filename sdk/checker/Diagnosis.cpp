#include "Diagnosis.h"

#include <windows.h>

#include "CallGuard.h"
#include "platform/TextConv.h"
#include "platform/TextRules.h"
#include "platform/WinHandles.h"

namespace dtcheck {

namespace {

struct PluginFunction {
    const char* Name;
    const char* WhenMissing;
};
const PluginFunction kOptional[] = {
    {"GetSupportedSoftName", "タスク名も対応ソフトも空になります"},
    {"GetCopyright", "著作権は空になります"},
    {"Supported", "いつも使えるものとして扱われます"},
    {"ShowSetting", "設定(&S) を押しても何も起きません"},
    {"Run", "実行しても何も起きません"},
};

bool Exports(const PeImage& image, const std::string& name) {
    for (const std::string& e : image.Exports)
        if (e == name) return true;
    return false;
}

// An export that is the name with a compiler's decoration ("_Run@0",
// "Run@0") or in another case: what an author meant but the program, which
// looks names up exactly, does not find.
std::string NearMiss(const PeImage& image, const std::string& name) {
    for (const std::string& e : image.Exports) {
        std::string bare = e;
        if (!bare.empty() && bare[0] == '_') bare.erase(0, 1);
        const size_t at = bare.find('@');
        if (at != std::string::npos && at + 1 < bare.size() &&
            bare.find_first_not_of("0123456789", at + 1) == std::string::npos)
            bare.erase(at);
        if (dt::EqualsIgnoreCase(bare, name)) return e;
    }
    return {};
}

std::string NearMissAdvice(const std::string& name, const std::string& nearMiss) {
    return "エクスポートされているのは「" + nearMiss + "」で、Dusktender が探す「" + name +
           "」とは違います (.def ファイルで装飾のない名前をエクスポートしてください)";
}

std::string SystemMessage(unsigned long error) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length && text ? std::wstring(text, length) : std::wstring();
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
        message.pop_back();
    return dt::Narrow(message);
}

std::string ErrorText(unsigned long error) {
    const std::string message = SystemMessage(error);
    return "エラー " + std::to_string(error) + (message.empty() ? "" : ": " + message);
}

bool FileIn(const std::string& folder, const std::string& name) {
    const DWORD attributes = GetFileAttributesW(dt::Widen(dt::JoinPath(folder, name)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The imported DLLs the system's search does not find: the search the
// program's load makes (RestrictDllSearch: the application's folder and the
// System folder where the system allows no less), never the plug-in's own folder.
std::vector<std::string> MissingImports(const PeImage& image) {
    std::vector<std::string> missing;
    const QuietErrorMode quiet;
    for (const std::string& name : image.Imports) {
        const dt::UniqueModule found(LoadLibraryExW(dt::Widen(name).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
        if (!found) missing.push_back(name);
    }
    return missing;
}

void AddDependencyReasons(const LoadFacts& facts, std::vector<std::string>& reasons) {
    const std::vector<std::string> missing = MissingImports(facts.Image);
    if (missing.empty()) {
        reasons.push_back("この DLL が使う DLL の先で、見つからない DLL があります (" + ErrorText(facts.LoadError) + ")");
        return;
    }
    for (const std::string& name : missing) {
        std::string line = "この DLL が使う " + name + " が見つかりません";
        if (FileIn(facts.Folder, name))
            line += "。" + name +
                    " はプラグインと同じフォルダーにありますが、そこは探されません: Dusktender.exe のフォルダーか"
                    "システム フォルダーに置くか、プラグインの中で完全なパスで LoadLibrary してください";
        reasons.push_back(line);
    }
}

}  // namespace

std::vector<std::string> RefusalReasons(const LoadFacts& facts) {
    const PeImage& image = facts.Image;
    if (!image.Valid) return {"Windows の DLL ではありません (実行ファイルの形式として読めません)"};
    if (image.Machine != OwnMachine())
        return {"この DLL は " + MachineName(image.Machine) + " 用です。Dusktender は " + MachineName(OwnMachine()) +
                " のプログラムなので読み込めません"};
    std::vector<std::string> reasons;
    switch (facts.LoadError) {
    case ERROR_MOD_NOT_FOUND:
        AddDependencyReasons(facts, reasons);
        break;
    case ERROR_DLL_INIT_FAILED:
        reasons.push_back("DllMain が FALSE を返しました (" + ErrorText(facts.LoadError) + ")");
        break;
    default:
        break;
    }
    if (!Exports(image, "GetPluginVersion")) {
        const std::string nearMiss = NearMiss(image, "GetPluginVersion");
        reasons.push_back(nearMiss.empty() ? "必須の GetPluginVersion がエクスポートされていません"
                                           : "必須の GetPluginVersion が見つかりません。" +
                                                 NearMissAdvice("GetPluginVersion", nearMiss));
    }
    if (reasons.empty()) reasons.push_back("Windows が読み込みを断りました (" + ErrorText(facts.LoadError) + ")");
    return reasons;
}

std::vector<std::string> ExportNotes(const PeImage& image) {
    std::vector<std::string> notes;
    for (const PluginFunction& function : kOptional) {
        if (Exports(image, function.Name)) continue;
        const std::string nearMiss = NearMiss(image, function.Name);
        notes.push_back(std::string(function.Name) + " が見つかりません (" + function.WhenMissing + ")" +
                        (nearMiss.empty() ? "" : "。" + NearMissAdvice(function.Name, nearMiss)));
    }
    return notes;
}

}  // namespace dtcheck
