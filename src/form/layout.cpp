#include "form/layout.h"

#include <algorithm>

namespace form {

std::array<Rect, kControlCount> LayoutFor(int width, int height) {
    const int dx = std::max(0, width - kFirstWindow.width);
    const int dy = std::max(0, height - kFirstWindow.height);
    // The item list gets three fifths of the extra width, the modifier list
    // the rest: item names are the longer ones.
    const int itemsWider = dx * 3 / 5;
    const int modifiersWider = dx - itemsWider;
    std::array<Rect, kControlCount> at{};
    auto put = [&at](Control c, Rect r) { at[static_cast<std::size_t>(c)] = r; };
    put(Control::Label1, {16, 448 + dy, 65, 25});
    put(Control::Label2, {16, 472 + dy, 65, 25});
    put(Control::Label3, {16, 496 + dy, 65, 25});
    put(Control::Label4, {640 + dx, 280, 108, 24});
    put(Control::ListBox1, {64, 40, 313 + itemsWider, 401 + dy});
    put(Control::ListBox2, {16, 40, 41, 401 + dy});
    put(Control::Button1, {648 + dx, 480 + dy, 113, 41});
    put(Control::Button2, {504 + dx, 472 + dy, 97, 49});
    put(Control::ListBox3, {384 + itemsWider, 40, 193 + modifiersWider, 401 + dy});
    put(Control::Edit1, {88, 448 + dy, 385, 21});
    put(Control::Edit2, {88, 472 + dy, 385, 21});
    put(Control::Edit3, {88, 496 + dy, 385, 21});
    put(Control::Button3, {640 + dx, 368 + dy, 121, 57});
    put(Control::Edit4, {64, 16, 313 + itemsWider, 21});
    put(Control::Edit5, {384 + itemsWider, 16, 193 + modifiersWider, 21});
    put(Control::Label5, {592 + dx, 40, 180, 40});
    return at;
}

Rect FitOnScreen(Rect window, Rect available) {
    auto fit = [](int start, int size, int areaStart, int areaSize) {
        if (start + size > areaStart + areaSize) start = areaStart + areaSize - size;
        return std::max(start, areaStart);
    };
    window.left = fit(window.left, window.width, available.left, available.width);
    window.top = fit(window.top, window.height, available.top, available.height);
    return window;
}

}  // namespace form
