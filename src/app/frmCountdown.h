#pragma once
// The countdown before the session ends: a window titled
// "<action>まであと N 秒" whose title (and so its taskbar button) counts the
// seconds down, with the warning icon, the message that the tasks are done
// and what comes, the seconds large, a bar that empties, and two buttons
// that name the action: "<action>しない" and "今すぐ<action>". It sounds and
// flashes its taskbar button as it comes up. At zero the action goes on by
// itself, so an unattended night still ends. "<action>しない" is the default
// button and has the focus first, Escape and the close box stop as well,
// and a plain letter is no mnemonic here (Alt+N and Alt+C are): a key
// pressed by chance never brings the end early.
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/ModalForm.h"
#include "platform/WinHandles.h"

namespace dt {

class frmCountdown : public ModalForm {
public:
    // "<action>しない" is IDCANCEL.
    enum : int { IdLblMessage = 400, IdCmdNow = 401, IdImgIcon = 402, IdLblSeconds = 403, IdPrgLeft = 404 };
    ~frmCountdown() override;
    const char* HelpPage() const override { return "finish.htm#countdown"; }

    // Creates the hidden window for action (its own words) and seconds (at
    // least 1), topmost, with a taskbar button, centred on owner's monitor.
    bool Load(HWND owner, const std::string& action, int32_t seconds);
    // Shows it modally until the user decides or the seconds run out; true
    // when the action is to go on (今すぐ or zero), false when stopped.
    bool Run();

protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG& msg) override;
    void OnControl(int id, int code) override;
    void OnRelayout() override;

private:
    struct IconTraits {
        static HICON Invalid() { return nullptr; }
        static void Close(HICON icon) { DestroyIcon(icon); }
    };
    void Tick();
    void ShowSeconds(int32_t seconds);
    void GoOn();
    void StopTimer();
    void CentreOnMonitor(HWND owner);
    void DressForDpi();
    std::string action_;
    int32_t total_ = 0;
    int32_t shown_ = -1;
    DWORD start_ = 0;
    UINT_PTR timer_ = 0;
    bool goOn_ = false;
    UniqueGdiObject bigFont_;
    UniqueOwner<HICON, IconTraits> icon_;
};

// The countdown over owner; true when the action is to go on.
bool ShowFinishCountdown(HWND owner, const std::string& action, int32_t seconds);

}  // namespace dt
