#include "platform/Fonts.h"

#include "platform/TextConv.h"

namespace dt {

HFONT DefaultGuiFont() {
    static HFONT font = [] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            return CreateFontIndirectW(&metrics.lfMessageFont);
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }();
    return font;
}

UniqueGdiObject MakeFont(const char* face, int hundredthsOfPoint, bool bold, FontPitch pitch) {
    const WindowDC screen(nullptr);
    LOGFONTW font{};
    font.lfHeight = -MulDiv(hundredthsOfPoint, screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96, 7200);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    if (pitch == FontPitch::Fixed) font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpynW(font.lfFaceName, Widen(face).c_str(), LF_FACESIZE);
    return UniqueGdiObject(CreateFontIndirectW(&font));
}

}  // namespace dt
