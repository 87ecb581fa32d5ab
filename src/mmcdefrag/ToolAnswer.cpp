#include "mmcdefrag/ToolAnswer.h"

#include <memory>

#include "core/AppLog.h"
#include "mmcdefrag/basDefragMMC.h"
#include "platform/CallbackBoundary.h"
#include "platform/MessagePump.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

constexpr DWORD kAnswerMs = kToolAnswerSeconds * 1000;

void NoteNoAnswer(const char* step) {
    if (ToolFoundHung()) return;
    AddLog(NoAnswerLine(step));
    StopAutomation(DefragStop::NoAnswer);
}

struct StyleChange {
    HWND Window;
    LONG Style;
};

// The thread owns its request: it may outlive the wait for it.
DWORD WINAPI StyleChangeThread(LPVOID parameter) {
    const std::unique_ptr<StyleChange> change(static_cast<StyleChange*>(parameter));
    RanWithoutException([&] { SetWindowLongA(change->Window, GWL_STYLE, change->Style); });
    return 0;
}

}  // namespace

bool ToolFoundHung() { return DefragStopReason == DefragStop::NoAnswer; }

std::optional<LRESULT> SendToTool(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const char* step) {
    if (ToolFoundHung()) return std::nullopt;
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG, kAnswerMs, &answer))
        return static_cast<LRESULT>(answer);
    // Only a window that is there can keep a message waiting.
    if (!IsWindow(window)) return LRESULT{0};
    NoteNoAnswer(step);
    return std::nullopt;
}

bool ToolAnswers(HWND window, const char* step) { return SendToTool(window, WM_NULL, 0, 0, step).has_value(); }

bool SetStyleWithin(HWND window, LONG style, const char* step) {
    if (ToolFoundHung()) return false;
    auto change = std::make_unique<StyleChange>(StyleChange{window, style});
    const UniqueHandle thread(CreateThread(nullptr, 0, StyleChangeThread, change.get(), 0, nullptr));
    // Without a thread the style stays: better than a wait without end.
    if (!thread) return true;
    change.release();
    if (PumpUntilSignaled(thread.get(), kAnswerMs)) return true;
    NoteNoAnswer(step);
    return false;
}

}  // namespace dt
