#pragma once

namespace form {

// A place and size in pixels: of a control inside the window, or of the
// window's outer frame on the screen.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace form
