#include "app/AutoRunHandOver.h"

#include "core/AppLog.h"
#include "platform/MessagePump.h"

namespace dt {

UINT AutoRunHandOverMessage() {
    static const UINT message = RegisterWindowMessageW(L"Dusktender.AutoRunHandOver");
    return message;
}

std::optional<std::string> HandOverAutoRun() {
    // The open instance may still be building its task list.
    HWND window = nullptr;
    PumpUntil([&] { return (window = FindWindowExW(nullptr, nullptr, L"DusktenderMain", nullptr)) != nullptr; }, 200, 30000);
    if (!window) return "起動中の Dusktender にメインウィンドウがありません(メッセージが表示されたままの可能性があります)";
    DWORD_PTR answer = 0;
    // A window whose thread does not answer cannot take the night either.
    if (SendMessageTimeoutW(window, AutoRunHandOverMessage(), 0, 0, SMTO_ABORTIFHUNG, 30000, &answer) == 0)
        return "起動中の Dusktender が応答しません";
    return std::nullopt;
}

uint32_t HandOverWaitLimitMs = 30 * 60 * 1000;

void ResetAutoRunHandOver() { HandOverWaitLimitMs = 30 * 60 * 1000; }

std::string HandOverGivenUpLine() { return "ダイアログが開いていたため、別の起動からの自動実行を行いませんでした"; }

std::string HandOverFailedLine(const std::string& reason) { return "自動実行を受け付けられませんでした:" + reason; }

LRESULT AnswerAutoRunHandOver(bool running) {
    if (running) {
        AddLog("実行中のため、別の起動からの自動実行は行いません");
        return HandOverRefused;
    }
    AddLog("別の起動から自動実行を受け付けました");
    return HandOverAccepted;
}

}  // namespace dt
