#include "PluginCheck.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "CallGuard.h"
#include "Console.h"
#include "Diagnosis.h"
#include "PeImage.h"
#include "WindowWatch.h"
#include "app/RunEvents.h"
#include "app/TaskListOrder.h"
#include "core/TaskOutcome.h"
#include "platform/MessagePump.h"
#include "platform/ProgramFolder.h"
#include "platform/TextConv.h"
#include "platform/TextRules.h"
#include "tasks/StartedProcess.h"
#include "tasks/ToolCommandLines.h"
#include "usertasks/PluginBridge.h"
#include "usertasks/PluginHostProtocol.h"
#include "usertasks/PluginRules.h"

namespace dtcheck {

namespace {

// The program's number for plug-in calls (its /SAGE: default); DTPLUG.dll drops it.
constexpr int32_t kSageNo = 9;
// Calls the program makes over and over should answer at once.
constexpr DWORD kSlowMs = 1000;

std::string Seconds(DWORD ms) {
    return std::to_string(ms / 1000) + "." + std::to_string(ms / 100 % 10) + " 秒";
}

bool EndsWithDll(const std::string& name) {
    return name.size() > 4 && dt::EqualsIgnoreCase(name.substr(name.size() - 4), ".dll");
}

bool Exports(const PeImage& image, const char* name) {
    for (const std::string& e : image.Exports)
        if (e == name) return true;
    return false;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text.empty() ? "(なし)" : text;
}

void SayAll(const char* label, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) Say(label + line);
}

// One text answer, read as the program reads it: a zero-filled buffer of
// the interface's size, taken up to the first NUL. Guard bytes behind it
// show a plug-in that writes past the end.
struct TextAnswer {
    std::string Text;
    bool NoNul = false;
    bool Overran = false;
    DWORD Ms = 0;
};

template <class Ask>
TextAnswer AskText(const char* call, Ask ask) {
    constexpr char kGuard = '\xA5';
    std::vector<char> bytes(dt::PluginTextSize + 16, kGuard);
    std::fill(bytes.begin(), bytes.begin() + dt::PluginTextSize, '\0');
    TextAnswer answer;
    const DWORD start = GetTickCount();
    {
        const CurrentCall current(call);
        ask(bytes.data());
    }
    answer.Ms = GetTickCount() - start;
    const std::string raw = dt::TextBeforeNul(bytes.data(), dt::PluginTextSize);
    answer.NoNul = raw.size() == static_cast<size_t>(dt::PluginTextSize);
    answer.Text = dt::FromAnsi(raw);
    for (size_t i = dt::PluginTextSize; i < bytes.size(); ++i) answer.Overran = answer.Overran || bytes[i] != kGuard;
    return answer;
}

class Check {
public:
    Check(std::string path, const CheckOptions& options)
        : path_(std::move(path)),
          folder_(path_.substr(0, path_.find_last_of('\\') + 1)),
          file_(path_.substr(folder_.size())),
          options_(options) {}
    int Run();

private:
    std::optional<int> ScanVerdict();
    bool BindBridge();
    dt::PluginHandle Load(const PeImage& image);
    bool AskAsTheList(dt::PluginHandle plugin, const PeImage& image);
    int Refused(const std::vector<std::string>& logLines, const std::vector<std::string>& reasons);
    void SayText(const std::string& label, const TextAnswer& answer);
    void ShowSetting(dt::PluginHandle plugin, const PeImage& image);
    std::optional<int> RunInHost(const PeImage& image);

    std::string path_, folder_, file_;
    CheckOptions options_;
    std::shared_ptr<dt::PluginBridge> bridge_;
    std::vector<std::string> notes_;
    std::string taskName_;  // as the list asked it
};

// The bridge's FreePlugin when the check ends, whichever way.
class LoadedPlugin {
public:
    LoadedPlugin(dt::PluginBridge& bridge, dt::PluginHandle plugin) : bridge_(bridge), plugin_(plugin) {}
    ~LoadedPlugin() {
        const CurrentCall current("DllMain (解放)");
        bridge_.FreePlugin(plugin_);
    }
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;

private:
    dt::PluginBridge& bridge_;
    dt::PluginHandle plugin_;
};

int Check::Refused(const std::vector<std::string>& logLines, const std::vector<std::string>& reasons) {
    SayAll("ログ: ", logLines);
    SayAll("理由: ", reasons);
    Say("判定: 読み込まれません (タスク一覧にもバージョン情報にも載りません)");
    return ExitRefused;
}

void Check::SayText(const std::string& label, const TextAnswer& answer) {
    Say(label + ": " + (answer.Text.empty() ? "(空)" : answer.Text));
    if (answer.Overran)
        notes_.push_back(label + " が " + std::to_string(dt::PluginTextSize) +
                         " バイトのバッファーを越えて書き込みました。Dusktender のメモリーを壊します");
    if (answer.NoNul)
        notes_.push_back(label + " が NUL で終わっていません (" + std::to_string(dt::PluginTextSize) +
                         " バイトすべてが文字として使われます)");
    if (answer.Ms >= kSlowMs)
        notes_.push_back(label + " に " + Seconds(answer.Ms) + "かかりました。何度も呼ばれるので、すぐに答えてください");
}

int Check::Run() {
    Say("DLL: " + path_);
    if (const std::optional<int> verdict = ScanVerdict()) return *verdict;
    const PeImage image = ReadPeImage(dt::Widen(path_));
    if (!BindBridge()) return ExitCannotCheck;
    Say("エクスポート: " + Joined(image.Exports));
    const dt::PluginHandle plugin = Load(image);
    if (!plugin) return ExitRefused;
    const LoadedPlugin loaded(*bridge_, plugin);

    int32_t major = 0, minor = 0;
    {
        const CurrentCall current("GetPluginVersion");
        bridge_->M_GetPluginVersion(plugin, &major, &minor);
    }
    Say("GetPluginVersion: " + std::to_string(major) + "." + std::to_string(minor));
    if (!dt::IsAcceptedPluginVersion(major, minor))
        return Refused({dt::PluginVersionLogLine(file_, major, minor)},
                       {"Dusktender が受け付けるのはバージョン 1.0 だけです"});

    const bool available = AskAsTheList(plugin, image);
    if (options_.Setting) ShowSetting(plugin, image);
    std::optional<int> runVerdict;
    if (options_.Run) runVerdict = RunInHost(image);
    SayAll("注意: ", notes_);
    if (runVerdict) return *runVerdict;
    return available ? ExitAvailable : ExitNotAvailable;
}

// What the program's scan never looks at: nothing is logged for these.
std::optional<int> Check::ScanVerdict() {
    const DWORD attributes = GetFileAttributesW(dt::Widen(path_).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        Say("判定: 確認できません (ファイルが見つかりません)");
        return ExitCannotCheck;
    }
    if (!EndsWithDll(file_))
        return Refused({}, {"ファイル名が .dll で終わっていません。Dusktender は Plugin フォルダーの *.dll だけを見ます"});
    if (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
        return Refused({}, {"隠しファイルかシステム ファイルです。Dusktender は普通のファイルだけをプラグインとして読み込みます"});
    return std::nullopt;
}

// DTPLUG.dll beside the checker, as the program takes the one beside it.
bool Check::BindBridge() {
    const std::string bridgePath = dt::JoinPath(dt::ProgramFolder(), "DTPLUG.dll");
    Say("DTPLUG.dll: " + bridgePath);
    bridge_ = dt::MakeLibraryBridge(bridgePath);
    const QuietErrorMode quiet;
    if (bridge_->Available()) return true;
    Say("ログ: " + dt::PluginBridgeMissingLogLine(bridgePath));
    Say("判定: 確認できません (DTPLUG.dll を読み込めません)");
    return false;
}

// The plug-in loaded through the bridge, or 0 with the refusal printed.
dt::PluginHandle Check::Load(const PeImage& image) {
    // Helper DLLs are looked for as the program's load looks for them: from
    // the application's folder (here the checker's), never the plug-in's.
    SetCurrentDirectoryW(dt::Widen(dt::ProgramFolder()).c_str());
    dt::PluginHandle plugin = 0;
    DWORD loadError = 0;
    {
        const QuietErrorMode quiet;
        const CurrentCall current("DllMain (読み込み)");
        SetLastError(0);
        plugin = bridge_->LoadPlugin(dt::ToAnsi(path_));
        loadError = GetLastError();
    }
    if (plugin) return plugin;
    std::vector<std::string> reasons = RefusalReasons({folder_, loadError, image});
    if (dt::FromAnsi(dt::ToAnsi(path_)) != path_)
        reasons.insert(reasons.begin(), "パスに ANSI コード ページで表せない文字があります");
    Refused({dt::PluginRefusedLogLine(file_)}, reasons);
    return 0;
}

// The questions the program asks when it builds its task list and opens
// its About box; true when the task is available.
bool Check::AskAsTheList(dt::PluginHandle plugin, const PeImage& image) {
    auto name = [&](int32_t index) {
        return [this, plugin, index](char* buffer) {
            bridge_->M_GetSupportedSoftName(plugin, index, dt::PluginTextSize, buffer);
        };
    };
    const TextAnswer taskName = AskText("GetSupportedSoftName", name(1));
    SayText("タスク名 (GetSupportedSoftName 1)", taskName);
    taskName_ = taskName.Text;
    SayText("対応ソフト (GetSupportedSoftName 0)", AskText("GetSupportedSoftName", name(0)));
    SayText("著作権 (GetCopyright)", AskText("GetCopyright", [&](char* buffer) {
                bridge_->M_GetCopyright(plugin, dt::PluginTextSize, buffer);
            }));
    if (taskName.Text.empty()) notes_.push_back("タスク名が空です: 一覧の行に何も表示されません");

    auto supported = [&] {
        const CurrentCall current("Supported");
        return bridge_->M_Supported(plugin);
    };
    const DWORD start = GetTickCount();
    const intptr_t answer = supported();
    const DWORD ms = GetTickCount() - start;
    const bool available = answer != 0;
    Say("Supported: " + std::to_string(answer) + (Exports(image, "Supported") ? "" : " (関数がないときの値)") +
        " (使用: " + (available ? "可能" : "不能") + ")");
    if (ms >= kSlowMs)
        notes_.push_back("Supported に " + Seconds(ms) + "かかりました。何度も呼ばれるので、すぐに答えてください");
    const intptr_t again = supported();
    if ((again != 0) != available)
        notes_.push_back("Supported の答えが 1 回目 (" + std::to_string(answer) + ") と 2 回目 (" +
                         std::to_string(again) + ") で違います");
    const std::vector<std::string> exportNotes = ExportNotes(image);
    notes_.insert(notes_.begin(), exportNotes.begin(), exportNotes.end());

    // The line the program logs when it builds its task list.
    const dt::TaskListPlan plan = dt::PlanTaskList({{taskName.Text, available, -1, false, false}});
    Say("ログ: " + plan.LogLines.back());
    SayAll("注意: ", notes_);
    notes_.clear();
    Say(available ? "判定: 使えます。タスク一覧に載り、バージョン情報に「可能」で載ります"
                  : "判定: タスク一覧には載りません (Supported が 0 を返しました)。バージョン情報に「不能」で載ります");
    return available;
}

void Check::ShowSetting(dt::PluginHandle plugin, const PeImage& image) {
    if (!Exports(image, "ShowSetting")) {
        Say("ShowSetting: ありません (設定(&S) を押しても何も起きません)");
        return;
    }
    Say("ShowSetting: 設定画面を開きます (閉じるまで待ちます)");
    const OwnerWindow owner("dtplugcheck - ShowSetting");
    // As the program does with its main window while the dialog is open.
    EnableWindow(owner.get(), FALSE);
    const DWORD start = GetTickCount();
    intptr_t result = 0;
    {
        const CurrentCall current("ShowSetting");
        result = bridge_->M_ShowSetting(plugin, reinterpret_cast<intptr_t>(owner.get()), kSageNo);
    }
    const DWORD ms = GetTickCount() - start;
    EnableWindow(owner.get(), TRUE);
    Say("ShowSetting: 戻り値 " + std::to_string(result) + "、" + Seconds(ms));
    for (const std::string& title : ShownWindows(owner.get()))
        notes_.push_back("ShowSetting が戻ったあとも「" + title +
                         "」が開いています。モーダルで開き、閉じられてから戻ってください");
}

// Run as the program runs it: in the plug-in host beside the checker (its
// DTHOST.exe, which loads the DLL through its own DTPLUG.dll), started from
// the host's folder; what the host's end means is read by the program's own
// rules. Nothing: the run says nothing about the exit code; else the
// checker's exit code.
std::optional<int> Check::RunInHost(const PeImage& image) {
    if (!Exports(image, "Run")) {
        Say("Run: ありません (実行しても何も起きません)");
        return std::nullopt;
    }
    const std::string host = dt::JoinPath(dt::ProgramFolder(), dt::PluginHostFileName);
    const std::string commandLine = dt::PluginHostCommandLine(host, path_);
    Say("Run: プラグイン ホストで実行します (戻るまで待ちます)");
    Say("実行のログ: " + dt::ToolStartLogLine(commandLine));
    // The checker's current folder is already its own (Load), the host's too.
    const DWORD start = GetTickCount();
    dt::ProcessOutcome outcome;
    std::vector<std::string> shown;
    {
        dt::StartedProcess started;
        if (!started.Start(commandLine)) {
            outcome.Error = started.StartError();
        } else {
            // Said at once: the checker waits until someone closes it.
            const WindowWatch watch(nullptr, started.Id(), [](const std::string& title) {
                Say("Run: 「" + title + "」が表示されています。閉じられるまで戻りません");
            });
            dt::PumpUntilSignaled(started.Process());
            outcome.What = dt::ProcessOutcome::Ended;
            outcome.ExitCode = started.ExitCode();
            shown = watch.Seen();
        }
    }
    const DWORD ms = GetTickCount() - start;
    if (const auto line = dt::PluginRunLogLine(outcome, commandLine, file_, dt::ProgramFolder()))
        Say("実行のログ: " + *line);
    const dt::TaskOutcome result = dt::PluginRunTaskOutcome(outcome).value_or(dt::TaskOutcome{});
    Say("実行の結果: " + dt::RunEventLine(dt::RunEvent::Ended(taskName_, result, (ms + 500) / 1000)));
    for (const std::string& title : shown)
        notes_.push_back("Run の間に「" + title + "」が表示されました。無人の実行では、だれも閉じられません");
    switch (result.What) {
    case dt::TaskOutcome::StartFailed:
        Say(std::string("判定: Run を確認できません (") + dt::PluginHostFileName +
            " がこの確認ツールの隣にないか、起動できません)");
        return ExitCannotCheck;
    case dt::TaskOutcome::Exception:
        Say("異常終了: Run の中で例外 " + dt::ExceptionCodeText(result.Code) + " が起きました (" + Seconds(ms) + ")");
        Say("理由: Dusktender では Run はプラグイン ホストの中で実行されるので、このタスクの結果が異常終了になり、"
            "次のタスクに進みます。" + CrashCauses());
        return ExitCrashed;
    case dt::TaskOutcome::ErrorExit:
        Say("Run: プラグイン ホストが終了コード " + std::to_string(result.Code) + " で終わりました (" + Seconds(ms) + ")");
        notes_.push_back("Run の中でプロセスを終了しないでください (ExitProcess、exit)。戻れば、次のタスクに進みます");
        return std::nullopt;
    default:
        Say("Run: 戻りました、" + Seconds(ms));
        return std::nullopt;
    }
}

}  // namespace

int CheckPlugin(const std::string& path, const CheckOptions& options) { return Check(path, options).Run(); }

}  // namespace dtcheck
