#include "form/layout.h"

#include <algorithm>

namespace form {

Rect SmallestWindow(int dpi) {
    Rect smallest = ScaledToDpi(kFirstWindow, dpi);
    smallest.height -= ScaledToDpi(kListsShrinkBy, dpi);
    return smallest;
}

std::array<Rect, kControlCount> LayoutFor(int width, int height, int dpi) {
    const Rect first = ScaledToDpi(kFirstWindow, dpi);
    const int dx = std::max(0, width - first.width);
    const int dy = std::max(height, SmallestWindow(dpi).height) - first.height;
    // The slot list gets a quarter of the extra width, the item list half,
    // the modifier list the rest: item names are the longer ones.
    const int slotsWider = dx / 4;
    const int itemsWider = dx / 2;
    const int modifiersWider = dx - slotsWider - itemsWider;
    const int afterSlots = slotsWider;
    const int afterItems = slotsWider + itemsWider;
    std::array<Rect, kControlCount> at{};
    // A control as drawn, scaled, then moved and widened by `grown`: room
    // that the window has beyond its first size is in pixels already.
    auto put = [&at, dpi](Control c, Rect drawn, Rect grown) {
        const Rect r = ScaledToDpi(drawn, dpi);
        at[static_cast<std::size_t>(c)] = {r.left + grown.left, r.top + grown.top,
                                           r.width + grown.width, r.height + grown.height};
    };
    // The slots stand left, as high as the window allows; the item and
    // modifier lists under their filter row and the row of their choices.
    put(Control::ListBox2, {16, 16, 160, 449}, {0, 0, slotsWider, dy});
    put(Control::ListBox1, {182, 64, 220, 401}, {afterSlots, 0, itemsWider, dy});
    put(Control::ListBox3, {408, 64, 169, 401}, {afterItems, 0, modifiersWider, dy});
    put(Control::ItemFilter, {182, 16, 220, 21}, {afterSlots, 0, itemsWider, 0});
    put(Control::TypeChoice, {182, 40, 124, 21}, {afterSlots, 0, 0, 0});
    put(Control::SortChoice, {310, 40, 92, 21}, {afterSlots, 0, 0, 0});
    put(Control::ModifierFilter, {408, 16, 169, 21}, {afterItems, 0, modifiersWider, 0});
    put(Control::OnlyAllowedBox, {408, 40, 169, 21}, {afterItems, 0, modifiersWider, 0});
    // The save's name and "loading.." right of the lists.
    put(Control::SaveName, {584, 16, 177, 48}, {dx, 0, 0, 0});
    put(Control::Label4, {600, 240, 108, 24}, {dx, dy / 2, 0, 0});
    // Below the lists: the fields, modify beside them, then save and load.
    put(Control::Label1, {16, 472, 65, 24}, {0, dy, 0, 0});
    put(Control::Label2, {16, 496, 65, 24}, {0, dy, 0, 0});
    put(Control::Label3, {16, 520, 65, 24}, {0, dy, 0, 0});
    put(Control::Edit1, {88, 472, 385, 21}, {0, dy, 0, 0});
    put(Control::Edit2, {88, 496, 385, 21}, {0, dy, 0, 0});
    put(Control::Edit3, {88, 520, 385, 21}, {0, dy, 0, 0});
    put(Control::Button2, {488, 472, 121, 69}, {dx, dy, 0, 0});
    put(Control::Button3, {624, 472, 137, 33}, {dx, dy, 0, 0});
    put(Control::Button1, {624, 508, 137, 33}, {dx, dy, 0, 0});
    // Two lines for the facts, which break rather than end in "...".
    put(Control::FactsLine, {16, 552, 745, 34}, {0, dy, dx, 0});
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

Rect SmallestWindowOn(Rect available, int dpi) {
    Rect smallest = SmallestWindow(dpi);
    smallest.width = std::min(smallest.width, available.width);
    smallest.height = std::min(smallest.height, available.height);
    return smallest;
}

Rect FirstWindowOn(Rect available, int dpi) {
    Rect first = ScaledToDpi(kFirstWindow, dpi);
    const Rect smallest = SmallestWindowOn(available, dpi);
    first.width = std::max(std::min(first.width, available.width), smallest.width);
    first.height = std::max(std::min(first.height, available.height), smallest.height);
    return FitOnScreen(first, available);
}

}  // namespace form
