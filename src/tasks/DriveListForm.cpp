#include "tasks/DriveListForm.h"

namespace dt {

// The window goes while the list that subclasses its child still lives.
DriveListForm::~DriveListForm() { Destroy(); }

bool DriveListForm::CreateDriveForm(HWND owner, const FormDesign& design, int listId) {
    return CreateForm(owner, design) && lstDrive_.Attach(Control(listId));
}

LRESULT DriveListForm::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (const auto handled = lstDrive_.OnParentMessage(msg, wParam, lParam)) return *handled;
    return TaskSettingsForm::OnMessage(msg, wParam, lParam);
}

}  // namespace dt
