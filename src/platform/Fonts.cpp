#include "platform/Fonts.h"

#include "platform/DisplayMetrics.h"
#include "platform/TextConv.h"

namespace dt {

HFONT DefaultGuiFont() {
    static HFONT font = [] {
        const LOGFONTW message = MessageLogFont(SystemDpi());
        return CreateFontIndirectW(&message);
    }();
    return font;
}

UniqueGdiObject MakeFont(const char* face, int hundredthsOfPoint, bool bold, FontPitch pitch, int dpi) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(hundredthsOfPoint, dpi > 0 ? dpi : SystemDpi(), 7200);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    if (pitch == FontPitch::Fixed) font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpynW(font.lfFaceName, Widen(face).c_str(), LF_FACESIZE);
    return UniqueGdiObject(CreateFontIndirectW(&font));
}

}  // namespace dt
