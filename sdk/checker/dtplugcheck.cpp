// dtplugcheck: what Dusktender would make of a plug-in DLL, for its author.
//
//   dtplugcheck <plugin.dll> [/SETTING] [/RUN]
//
// The DLL is loaded through the DTPLUG.dll beside the checker, by the same
// code the program uses (its plug-in bridge, its version rule, its text
// buffers and its log lines), and asked what the program asks. /SETTING
// then opens its settings dialog; /RUN runs it as the program does, in the
// plug-in host DTHOST.exe beside the checker. Each result is reported.
// Output in the ANSI code page. Exit code:
//   0  kept and available: a row in the task list, "可能" in the About box
//   1  kept, but Supported answers 0: only in the About box, as "不能"
//   2  not kept: the log line and the reasons are printed
//   3  nothing checked (no such file, no DTPLUG.dll, wrong arguments; with
//      /RUN, no DTHOST.exe that starts)
//   4  the plug-in crashed: in a call the program makes in its own process
//      (the checker ends there), or in Run (the host ended with the fault)
#include <windows.h>

#include <string>

#include "CallGuard.h"
#include "Console.h"
#include "PluginCheck.h"
#include "platform/DllSearch.h"
#include "platform/TextConv.h"
#include "platform/TextRules.h"

namespace dtcheck {

namespace {

struct Options {
    std::wstring Path;
    CheckOptions Calls;
};

bool ParseOptions(int argc, wchar_t** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = dt::Narrow(argv[i]);
        if (dt::EqualsIgnoreCase(arg, "/SETTING"))
            options.Calls.Setting = true;
        else if (dt::EqualsIgnoreCase(arg, "/RUN"))
            options.Calls.Run = true;
        else if (!arg.empty() && arg[0] != '/' && options.Path.empty())
            options.Path = argv[i];
        else
            return false;
    }
    return !options.Path.empty();
}

std::string FullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH * 2] = L"";
    const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 2, full, nullptr);
    return dt::Narrow(length && length < MAX_PATH * 2 ? std::wstring(full) : path);
}

int Usage() {
    Say("使い方: dtplugcheck <プラグインの DLL> [/SETTING] [/RUN]");
    Say("  Dusktender と同じように DTPLUG.dll を通して DLL を読み込み、Dusktender に見えるものを表示します。");
    Say("  /SETTING  設定画面を開きます (ShowSetting)");
    Say("  /RUN      実行します (Run)");
    Say("終了コード: 0 使える、1 このパソコンでは使えない (Supported が 0)、2 読み込まれない、3 確認できない、"
        "4 プラグインの中で異常終了");
    return ExitCannotCheck;
}

}  // namespace

}  // namespace dtcheck

int wmain(int argc, wchar_t** argv) {
    using namespace dtcheck;
    // The library search the program and its plug-in host make.
    dt::RestrictDllSearch();
    InstallCrashReport();
    try {
        Options options;
        if (!ParseOptions(argc, argv, options)) return Usage();
        Say("dtplugcheck: Dusktender のプラグインの確認");
        return CheckPlugin(FullPath(options.Path), options.Calls);
    } catch (...) {
        Say("判定: 確認できません (チェッカーの内部エラー)");
        return ExitCannotCheck;
    }
}
