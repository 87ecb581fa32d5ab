#include "tasks/TaskSettingsForm.h"

#include "core/SystemActions.h"
#include "platform/TextConv.h"

namespace dt {

void TaskSettingsForm::Warn(const std::string& text) {
    System().ShowMessage(Handle(), text, GetWindowTextUtf8(Handle()), MB_ICONEXCLAMATION);
}

}  // namespace dt
