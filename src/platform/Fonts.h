#pragma once
// Every font the program makes: the system's message font for the forms'
// controls, and named Japanese fonts at the display's resolution.
#include <windows.h>

#include "platform/WinHandles.h"

namespace dt {

// The system's message font, made once and kept for the life of the process
// (as the stock fonts are); the stock GUI font where it cannot be asked for.
HFONT DefaultGuiFont();

enum class FontPitch { Variable, Fixed };

// A font of the Japanese character set: face, size in hundredths of a
// point, at dpi (0: the system's).
UniqueGdiObject MakeFont(const char* face, int hundredthsOfPoint, bool bold = false,
                         FontPitch pitch = FontPitch::Variable, int dpi = 0);

}  // namespace dt
