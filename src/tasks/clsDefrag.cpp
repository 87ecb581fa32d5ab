#include "tasks/clsDefrag.h"

namespace dt {

clsDefrag::clsDefrag() : BuiltinTask("デフラグ", "Defrag", KindDefrag) { PrivateReadSetting(); }

clsDefrag::~clsDefrag() { SaveOnDestroy(); }

}  // namespace dt
