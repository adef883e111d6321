#pragma once

#include <array>

#include "form/dpi.h"
#include "form/rect.h"
#include "form/view.h"

namespace form {

// The window's first size and place at kStandardDpi, ScaledToDpi at others,
// where the screen holds it.
inline constexpr Rect kFirstWindow = {209, 179, 783, 625};
// How far the lists may shrink below their first height, at kStandardDpi:
// the smallest window still shows some nine rows of each, and all the rest.
inline constexpr int kListsShrinkBy = 281;

// The smallest frame that shows every control at `dpi`: the first width,
// the lists at their least height.
Rect SmallestWindow(int dpi = kStandardDpi);

// Where every control stands in a window of the given size in pixels at
// `dpi`. At the first size, as it was drawn, scaled; larger, the lists grow
// by the pixels beyond the first size and the fields and buttons keep their
// place relative to the lists' bottom and the window's right; lower, down to
// the smallest size, the lists shrink and nothing else moves but up with
// them. Below the smallest size it lays out as the smallest.
std::array<Rect, kControlCount> LayoutFor(int width, int height, int dpi = kStandardDpi);

// The window moved so that it lies wholly inside the screen's available
// area where it fits; otherwise its top left corner stays inside.
Rect FitOnScreen(Rect window, Rect available);

// The first frame at `dpi` on a screen with this available area (the work
// area, without the task bar): no larger than the area, no smaller than the
// smallest frame unless the area is, and inside it.
Rect FirstWindowOn(Rect available, int dpi = kStandardDpi);
// The smallest frame the player may size the window to there: the smallest
// frame, or the available area where that is smaller.
Rect SmallestWindowOn(Rect available, int dpi = kStandardDpi);

}  // namespace form
