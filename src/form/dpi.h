#pragma once

#include "form/rect.h"

// The look and the layout state their pixels for a screen of 96 dots per
// inch ("100 %"); a view whose toolkit does not scale them itself takes
// them to its window's DPI with these.
namespace form {

inline constexpr int kStandardDpi = 96;

// A length at kStandardDpi as long at `dpi`: to the nearest pixel, halves
// away from zero, as the system's own MulDiv rounds.
constexpr int ScaledToDpi(int length, int dpi) {
    const long long scaled = static_cast<long long>(length) * dpi;
    const long long half = kStandardDpi / 2;
    return static_cast<int>((scaled >= 0 ? scaled + half : scaled - half) / kStandardDpi);
}

// Its edges are scaled rather than its size, so that rectangles that meet
// at kStandardDpi meet at every DPI, with neither a gap nor an overlap.
constexpr Rect ScaledToDpi(Rect r, int dpi) {
    const int left = ScaledToDpi(r.left, dpi);
    const int top = ScaledToDpi(r.top, dpi);
    return {left, top, ScaledToDpi(r.left + r.width, dpi) - left,
            ScaledToDpi(r.top + r.height, dpi) - top};
}

}  // namespace form
