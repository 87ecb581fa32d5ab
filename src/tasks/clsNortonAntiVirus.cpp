#include "tasks/clsNortonAntiVirus.h"

namespace dt {

clsNortonAntiVirus::clsNortonAntiVirus() : BuiltinTask("Norton AntiVirus", "NortonAntiVirus", KindNortonAntiVirus) { PrivateReadSetting(); }

clsNortonAntiVirus::~clsNortonAntiVirus() { SaveOnDestroy(); }

}  // namespace dt
