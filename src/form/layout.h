#pragma once

#include <array>

#include "form/dpi.h"
#include "form/rect.h"
#include "form/view.h"

namespace form {

// The window's first size and place at kStandardDpi, ScaledToDpi at others;
// it is never made smaller than that size.
inline constexpr Rect kFirstWindow = {209, 179, 783, 588};

// Where every control stands in a window of the given size in pixels at
// `dpi`: at the first size, as the window was drawn, moved down by the filter
// row, with the facts line below the fields, and scaled; larger, the lists
// grow by the pixels beyond the first size and the fields and buttons keep
// their place relative to the lists' bottom and the window's right.
std::array<Rect, kControlCount> LayoutFor(int width, int height, int dpi = kStandardDpi);

// The window moved (never resized below its first size) so that it lies
// wholly inside the screen's available area where it fits.
Rect FitOnScreen(Rect window, Rect available);

}  // namespace form
