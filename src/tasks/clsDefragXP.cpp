#include "tasks/clsDefragXP.h"

namespace dt {

clsDefragXP::clsDefragXP() : BuiltinTask("デフラグ(XP)", "Defrag(XP)", KindDefragXP) { PrivateReadSetting(); }

clsDefragXP::~clsDefragXP() { SaveOnDestroy(); }

}  // namespace dt
