#include "mmcdefrag/clsDefragMMC.h"

namespace dt {

clsDefragMMC::clsDefragMMC() : BuiltinTask("デフラグ(MMC)", "Defrag(MMC)", KindDefragMMC) { PrivateReadSetting(); }

clsDefragMMC::~clsDefragMMC() { SaveOnDestroy(); }

}  // namespace dt
