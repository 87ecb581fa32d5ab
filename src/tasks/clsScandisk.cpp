#include "tasks/clsScandisk.h"

namespace dt {

clsScandisk::clsScandisk() : BuiltinTask("スキャンディスク", "Scandisk", KindScandisk) { PrivateReadSetting(); }

clsScandisk::~clsScandisk() { SaveOnDestroy(); }

}  // namespace dt
