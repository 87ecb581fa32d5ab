#include "tasks/clsChkdsk.h"

namespace dt {

clsChkdsk::clsChkdsk() : BuiltinTask("チェックディスク", "Chkdsk", KindChkdsk) { PrivateReadSetting(); }

clsChkdsk::~clsChkdsk() { SaveOnDestroy(); }

}  // namespace dt
