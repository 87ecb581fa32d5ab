#pragma once
// Whether a control shows its whole caption in its own font: the size the
// text needs (with the control's own margins: a push button's edge, a check
// box's box) against the size the control has. A wrapping label needs the
// height of its text wrapped at its width; an edit box needs one line.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace dt {

struct CaptionFit {
    SIZE Needed;
    SIZE Has;
    bool Fits() const { return Needed.cx <= Has.cx && Needed.cy <= Has.cy; }
};

// nullopt for a control with nothing to fit (an icon, a line, a list, an
// empty label). dpi: the one the control is laid out at (for the margins).
std::optional<CaptionFit> MeasureCaption(HWND control, int dpi);

// The factor (1 or more) by which the children of parent must all grow for
// each one's caption to fit.
double GrowthToFit(HWND parent, int dpi);

// One line per child of parent whose caption does not fit: id, caption,
// needed and available size.
std::vector<std::string> CaptionsThatDoNotFit(HWND parent, int dpi);

}  // namespace dt
