// The SDK's sample plug-in as Dusktender meets it: loaded through this
// build's DTPLUG.dll from a folder of its own, its settings dialog driven as
// a user drives it. Its settings and default diary belong in the user's
// application data folder, which each test clears before and after.
#include <doctest/doctest.h>

#include "platform/ProcAddress.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../sdk/sample/resource.h"
#include "ModalScript.h"
#include "WinTestSupport.h"
#include "dtplug/DTPLUG.h"
#include "platform/TextConv.h"

using namespace dttest;

namespace {

const char kSettingsTitle[] = "作業日誌の設定";

std::string AppData() {
    char appData[MAX_PATH] = "";
    GetEnvironmentVariableA("APPDATA", appData, MAX_PATH);
    return appData;
}
std::string UserFolder() { return AppData() + "\\Dusktender\\DtDiary"; }

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The sample's user folder emptied before and after the test.
class FreshUserFolder {
public:
    FreshUserFolder() { Clear(); }
    ~FreshUserFolder() { Clear(); }
    FreshUserFolder(const FreshUserFolder&) = delete;
    FreshUserFolder& operator=(const FreshUserFolder&) = delete;
    std::string Path(const char* name) const { return UserFolder() + "\\" + name; }

private:
    void Clear() const {
        for (const char* name : {"DtDiary.ini", "DtDiary.txt"}) {
            DeleteFileA(Path(name).c_str());
            RemoveDirectoryA(Path(name).c_str());  // made a folder to refuse writes
        }
        RemoveDirectoryA(UserFolder().c_str());
        RemoveDirectoryA((AppData() + "\\Dusktender").c_str());  // only when empty
    }
};

// The sample copied into a fresh folder and loaded through the bridge, as
// the program loads a plug-in of its Plugin folder.
class LoadedSample {
public:
    LoadedSample() {
        REQUIRE(bridge_ != nullptr);
        REQUIRE(CopyFileA(DT_SDK_SAMPLE_DLL, dll_.c_str(), FALSE));
        plugin_ = load_(dll_.c_str());
        REQUIRE(plugin_ != 0);
    }
    ~LoadedSample() {
        if (plugin_) free_(plugin_);
        FreeLibrary(bridge_);
    }
    LoadedSample(const LoadedSample&) = delete;
    LoadedSample& operator=(const LoadedSample&) = delete;

    const std::string& Folder() const { return folder_; }
    std::string Version() const {
        LONG major = -1, minor = -1;
        version_(plugin_, &major, &minor);
        return std::to_string(major) + "." + std::to_string(minor);
    }
    std::string Name(LONG index) const {
        char text[100] = {};
        name_(plugin_, index, sizeof text, text);
        return dt::FromAnsi(std::string(text, strnlen(text, sizeof text)));
    }
    std::string Copyright() const {
        char text[100] = {};
        copyright_(plugin_, sizeof text, text);
        return dt::FromAnsi(std::string(text, strnlen(text, sizeof text)));
    }
    INT_PTR Supported() const { return supported_(plugin_); }
    INT_PTR ShowSetting() const { return showSetting_(plugin_, 0, 9); }
    INT_PTR Run() const { return run_(plugin_, 9); }

private:
    HMODULE bridge_ = LoadLibraryA(DT_DIST_DTPLUG);
    DtLoadPluginProc load_ = dt::ProcAddress<DtLoadPluginProc>(bridge_, "LoadPlugin");
    DtFreePluginProc free_ = dt::ProcAddress<DtFreePluginProc>(bridge_, "FreePlugin");
    DtMGetPluginVersionProc version_ = dt::ProcAddress<DtMGetPluginVersionProc>(bridge_, "M_GetPluginVersion");
    DtMGetSupportedSoftNameProc name_ = dt::ProcAddress<DtMGetSupportedSoftNameProc>(bridge_, "M_GetSupportedSoftName");
    DtMGetCopyrightProc copyright_ = dt::ProcAddress<DtMGetCopyrightProc>(bridge_, "M_GetCopyright");
    DtMSupportedProc supported_ = dt::ProcAddress<DtMSupportedProc>(bridge_, "M_Supported");
    DtMShowSettingProc showSetting_ = dt::ProcAddress<DtMShowSettingProc>(bridge_, "M_ShowSetting");
    DtMRunProc run_ = dt::ProcAddress<DtMRunProc>(bridge_, "M_Run");
    std::string folder_ = MakeTempFolder();
    std::string dll_ = folder_ + "\\DtDiary.dll";
    INT_PTR plugin_ = 0;
};

std::string ItemText(HWND dialog, int id) {
    wchar_t text[1024] = L"";
    GetDlgItemTextW(dialog, id, text, 1024);
    return dt::Narrow(text);
}

// Fills in the settings dialog and presses closeWith.
ModalScript::Step FillIn(const std::string& file, const std::string& text, int closeWith) {
    return ActIn(L"#32770", kSettingsTitle, [=](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_FILE, dt::Widen(file).c_str());
        SetDlgItemTextW(dialog, IDC_TEXT, dt::Widen(text).c_str());
        PostClick(dialog, closeWith);
    });
}

// The lines of a diary file, each "yyyy/mm/dd hh:nn:ss text": the date
// checked against the day of the run (which may turn meanwhile), the text
// after the time returned.
std::vector<std::string> DiaryTexts(const std::string& path, const SYSTEMTIME& before, const SYSTEMTIME& after) {
    std::vector<std::string> texts;
    const std::string all = dt::FromAnsi(ReadFileBytes(path));
    char first[16], last[16];
    wsprintfA(first, "%04u/%02u/%02u ", before.wYear, before.wMonth, before.wDay);
    wsprintfA(last, "%04u/%02u/%02u ", after.wYear, after.wMonth, after.wDay);
    for (size_t start = 0, end; (end = all.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = all.substr(start, end - start);
        CAPTURE(line);
        REQUIRE(line.size() > 20);
        const std::string day = line.substr(0, 11);
        CHECK((day == first || day == last));
        CHECK(line[13] == ':');
        CHECK(line[16] == ':');
        CHECK(line[19] == ' ');
        texts.push_back(line.substr(20));
    }
    return texts;
}

}  // namespace

TEST_CASE("SDK sample: its answers, its settings and diary in the user's folder by default, a chosen diary file "
          "kept where it was chosen") {
    const FreshUserFolder user;
    const LoadedSample sample;
    CHECK(sample.Version() == "1.0");
    CHECK(sample.Supported() != 0);
    CHECK(sample.Name(1) == "作業日誌を書く");
    CHECK(sample.Name(0) == "作業日誌");
    CHECK(sample.Copyright() == "Copyright (C) 2026 Dusktender developers");

    // Never set up: the default text into the default file, whose folder is made.
    SYSTEMTIME before, after;
    GetLocalTime(&before);
    CHECK(sample.Run() == 0);
    GetLocalTime(&after);
    CHECK(DiaryTexts(user.Path("DtDiary.txt"), before, after) == std::vector<std::string>{"メンテナンスを実行しました"});

    // The dialog shows the defaults; OK stores the user's choice in the user's folder.
    const std::string chosen = MakeTempFolder() + "\\日誌.txt";
    std::string shownFile, shownText;
    {
        ModalScript script({ActIn(L"#32770", kSettingsTitle,
                                  [&](HWND dialog) {
                                      shownFile = ItemText(dialog, IDC_FILE);
                                      shownText = ItemText(dialog, IDC_TEXT);
                                  }),
                            FillIn(chosen, "夜間メンテナンス", IDOK)});
        CHECK(sample.ShowSetting() == 0);
        CHECK(script.Done());
    }
    CHECK(shownFile == user.Path("DtDiary.txt"));
    CHECK(shownText == "メンテナンスを実行しました");
    const std::string saved = dt::FromAnsi(ReadFileBytes(user.Path("DtDiary.ini")));
    CHECK(saved == "[Diary]\r\nFile=" + chosen + "\r\nText=夜間メンテナンス\r\n");
    {
        ModalScript script({FillIn("C:\\elsewhere.txt", "取り消す文", IDCANCEL)});
        sample.ShowSetting();
        CHECK(script.Done());
    }
    CHECK(dt::FromAnsi(ReadFileBytes(user.Path("DtDiary.ini"))) == saved);

    GetLocalTime(&before);
    CHECK(sample.Run() == 0);
    CHECK(sample.Run() == 0);
    GetLocalTime(&after);
    CHECK(DiaryTexts(chosen, before, after) == std::vector<std::string>{"夜間メンテナンス", "夜間メンテナンス"});
    // Nothing beside the DLL: the program folder is not the user's to write.
    CHECK_FALSE(Exists(sample.Folder() + "\\DtDiary.ini"));
    CHECK_FALSE(Exists(sample.Folder() + "\\DtDiary.txt"));
}

TEST_CASE("SDK sample: 参照 opens the save dialog with the sample's two filters and puts the chosen file in place") {
    const FreshUserFolder user;
    const LoadedSample sample;
    const std::string chosen = MakeTempFolder() + "\\chosen.txt";
    HWND settings = nullptr;
    // The save dialog: the other dialog box of this thread.
    auto saveDialog = [&]() -> HWND {
        HWND found = nullptr;
        for (HWND window = GetTopWindow(nullptr); window && !found; window = GetWindow(window, GW_HWNDNEXT)) {
            wchar_t className[16] = L"";
            GetClassNameW(window, className, 16);
            if (window != settings && IsWindowVisible(window) && lstrcmpW(className, L"#32770") == 0 &&
                GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
                found = window;
        }
        return found;
    };
    std::vector<std::string> filters;
    std::string fileAfter;
    ModalScript script({
        ActIn(L"#32770", kSettingsTitle,
              [&](HWND dialog) {
                  settings = dialog;
                  PostClick(dialog, IDC_BROWSE);
              }),
        [&] {
            HWND dialog = saveDialog();
            if (!dialog) return false;
            HWND types = GetDlgItem(dialog, 0x470);  // the file type box
            const LRESULT count = SendMessageW(types, CB_GETCOUNT, 0, 0);
            for (LRESULT i = 0; i < count; ++i) {
                wchar_t item[256] = L"";
                SendMessageW(types, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
                filters.push_back(dt::Narrow(item));
            }
            HWND name = GetDlgItem(dialog, 0x47c);  // the file name box
            if (!name) name = GetDlgItem(dialog, 0x480);
            SetWindowTextW(name, dt::Widen(chosen).c_str());
            PostClick(dialog, IDOK);
            return true;
        },
        [&] { return !saveDialog(); },
        [&] {
            fileAfter = ItemText(settings, IDC_FILE);
            PostClick(settings, IDCANCEL);
            return true;
        },
    });
    sample.ShowSetting();
    CHECK(script.Done());
    std::string listed;
    for (const std::string& filter : filters) listed += "[" + filter + "]";
    INFO("the file type box lists ", listed);
    CHECK(filters == std::vector<std::string>{"テキスト ファイル (*.txt)", "すべてのファイル (*.*)"});
    CHECK(fileAfter == chosen);
    CHECK_FALSE(Exists(user.Path("DtDiary.ini")));  // cancelled
}

TEST_CASE("SDK sample: settings that cannot be saved are reported in a message box and the dialog stays open") {
    const FreshUserFolder user;
    const LoadedSample sample;
    // A folder where the settings file would go: every write to it fails.
    CreateDirectoryA((AppData() + "\\Dusktender").c_str(), nullptr);
    CreateDirectoryA(UserFolder().c_str(), nullptr);
    REQUIRE(CreateDirectoryA(user.Path("DtDiary.ini").c_str(), nullptr));

    std::string boxText;
    bool settingsAfterBox = false;
    ModalScript script({
        FillIn("C:\\diary.txt", "夜間メンテナンス", IDOK),
        ActIn(L"#32770", "作業日誌",
              [&](HWND box) {
                  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                      wchar_t className[16] = L"";
                      GetClassNameW(child, className, 16);
                      const std::string text = dt::Narrow([&] {
                          wchar_t buffer[1024] = L"";
                          GetWindowTextW(child, buffer, 1024);
                          return std::wstring(buffer);
                      }());
                      if (lstrcmpiW(className, L"Static") == 0 && text.size() > boxText.size()) boxText = text;
                  }
                  PostClick(box, IDOK);
              }),
        [&] { return !FindShown(L"#32770", "作業日誌"); },
        ActIn(L"#32770", kSettingsTitle,
              [&](HWND dialog) {
                  settingsAfterBox = true;
                  PostClick(dialog, IDCANCEL);
              }),
    });
    sample.ShowSetting();
    CHECK(script.Done());
    CHECK(boxText == "設定を保存できませんでした。\n" + user.Path("DtDiary.ini"));
    CHECK(settingsAfterBox);
}
