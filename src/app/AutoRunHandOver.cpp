#include "app/AutoRunHandOver.h"

#include "core/AppLog.h"
#include "platform/MessagePump.h"

namespace dt {

UINT AutoRunHandOverMessage() {
    static const UINT message = RegisterWindowMessageW(L"Dusktender.AutoRunHandOver");
    return message;
}

bool HandOverAutoRun() {
    // The open instance may still be building its task list.
    HWND window = nullptr;
    PumpUntil([&] { return (window = FindWindowExW(nullptr, nullptr, L"DusktenderMain", nullptr)) != nullptr; }, 200, 30000);
    if (!window) return false;
    DWORD_PTR answer = 0;
    // A window whose thread does not answer cannot take the night either.
    return SendMessageTimeoutW(window, AutoRunHandOverMessage(), 0, 0, SMTO_ABORTIFHUNG, 30000, &answer) != 0;
}

LRESULT AnswerAutoRunHandOver(bool running) {
    if (running) {
        AddLog("実行中のため、別の起動からの自動実行は行いません");
        return HandOverRefused;
    }
    AddLog("別の起動から自動実行を受け付けました");
    return HandOverAccepted;
}

}  // namespace dt
