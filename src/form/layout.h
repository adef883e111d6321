#pragma once

#include <array>

#include "form/view.h"

namespace form {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The window's first size and place; it is never made smaller than that.
inline constexpr Rect kFirstWindow = {209, 179, 783, 564};

// Where every control stands in a window of the given size: at the first
// size, as the window was drawn, moved down by the filter row; larger, the
// lists grow and the fields and buttons keep their place relative to the
// lists' bottom and the window's right.
std::array<Rect, kControlCount> LayoutFor(int width, int height);

// The window moved (never resized below its first size) so that it lies
// wholly inside the screen's available area where it fits.
Rect FitOnScreen(Rect window, Rect available);

}  // namespace form
