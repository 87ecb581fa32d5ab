#include "core/basScreenSaveActive.h"

#include <windows.h>

namespace dt {

void SetScreenSaveActive(bool active) {
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, active ? 1 : 0, nullptr, 0);  // failures ignored
}

}  // namespace dt
