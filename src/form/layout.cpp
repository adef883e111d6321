#include "form/layout.h"

#include <algorithm>

namespace form {

std::array<Rect, kControlCount> LayoutFor(int width, int height, int dpi) {
    const Rect first = ScaledToDpi(kFirstWindow, dpi);
    const int dx = std::max(0, width - first.width);
    const int dy = std::max(0, height - first.height);
    // The item list gets three fifths of the extra width, the modifier list
    // the rest: item names are the longer ones.
    const int itemsWider = dx * 3 / 5;
    const int modifiersWider = dx - itemsWider;
    std::array<Rect, kControlCount> at{};
    // A control as drawn, scaled, then moved and widened by `grown`: room
    // that the window has beyond its first size is in pixels already.
    auto put = [&at, dpi](Control c, Rect drawn, Rect grown) {
        const Rect r = ScaledToDpi(drawn, dpi);
        at[static_cast<std::size_t>(c)] = {r.left + grown.left, r.top + grown.top,
                                           r.width + grown.width, r.height + grown.height};
    };
    put(Control::Label1, {16, 448, 65, 25}, {0, dy, 0, 0});
    put(Control::Label2, {16, 472, 65, 25}, {0, dy, 0, 0});
    put(Control::Label3, {16, 496, 65, 25}, {0, dy, 0, 0});
    put(Control::Label4, {640, 280, 108, 24}, {dx, 0, 0, 0});
    put(Control::ListBox1, {64, 40, 313, 401}, {0, 0, itemsWider, dy});
    put(Control::ListBox2, {16, 40, 41, 401}, {0, 0, 0, dy});
    put(Control::Button1, {648, 480, 113, 41}, {dx, dy, 0, 0});
    put(Control::Button2, {504, 472, 97, 49}, {dx, dy, 0, 0});
    put(Control::ListBox3, {384, 40, 193, 401}, {itemsWider, 0, modifiersWider, dy});
    put(Control::Edit1, {88, 448, 385, 21}, {0, dy, 0, 0});
    put(Control::Edit2, {88, 472, 385, 21}, {0, dy, 0, 0});
    put(Control::Edit3, {88, 496, 385, 21}, {0, dy, 0, 0});
    put(Control::Button3, {640, 368, 121, 57}, {dx, dy, 0, 0});
    // The item list's filter row shares its width with the type choice, which
    // keeps its size; the check box stands right of the modifier filter, above
    // the save's name.
    put(Control::ItemFilter, {64, 16, 181, 21}, {0, 0, itemsWider, 0});
    put(Control::TypeChoice, {249, 16, 128, 21}, {itemsWider, 0, 0, 0});
    put(Control::ModifierFilter, {384, 16, 193, 21}, {itemsWider, 0, modifiersWider, 0});
    put(Control::OnlyAllowedBox, {584, 16, 180, 21}, {dx, 0, 0, 0});
    put(Control::SaveName, {592, 40, 180, 40}, {dx, 0, 0, 0});
    put(Control::FactsLine, {16, 528, 745, 21}, {0, dy, dx, 0});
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
