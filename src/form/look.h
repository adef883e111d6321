#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "form/dpi.h"
#include "form/view.h"

// How the window looks, whichever toolkit draws it: its fonts, its lists'
// rows and sideways extent, the order its controls are made and visited in.
// Where they stand and how the window grows is the layout's (form/layout.h).
namespace form {

// The window's fonts.
enum class Font { Form, List, Loading };
inline constexpr std::size_t kFontCount = static_cast<std::size_t>(Font::Loading) + 1;

// A font asked for by family, UTF-8, and the height of its characters in
// pixels at the DPI it was asked for. Where the family is missing, the toolkit's stand-in draws it,
// with Chinese glyphs from any font that has them; rows grow where the stand-in is taller
// (ListItemHeight).
struct FontFace {
    std::string_view family;
    int pixelHeight = 0;
};

constexpr FontFace FaceOf(Font font, int dpi = kStandardDpi) {
    switch (font) {
        case Font::List:
            return {"宋体", ScaledToDpi(13, dpi)};
        case Font::Loading:
            return {"宋体", ScaledToDpi(24, dpi)};
        case Font::Form:
            break;
    }
    return {"MS Sans Serif", ScaledToDpi(11, dpi)};
}

// The three lists show Chinese names in the list font, the "loading.."
// label stands large; everything else is in the form's font.
constexpr Font FontOf(Control control) {
    switch (control) {
        case Control::ListBox1:
        case Control::ListBox2:
        case Control::ListBox3:
            return Font::List;
        case Control::Label4:
            return Font::Loading;
        default:
            return Font::Form;
    }
}

// Every row of a list is this many pixels high (scaled), or as high as the
// font in use needs when that is more: entries must never overlap.
inline constexpr int kListItemHeight = 13;
constexpr int ListItemHeight(int fontNeeds, int dpi = kStandardDpi) {
    return std::max(ScaledToDpi(kListItemHeight, dpi), fontNeeds);
}

// Room after the widest entry, so that its last letter is not on the edge.
inline constexpr int kRoomAfterWidestEntry = 8;

// How far a list of `entries` scrolls sideways: over its widest entry with
// room after it, scaled to `dpi`; a list at least that wide shows no
// horizontal scroll bar. `width`
// gives the pixels that the view draws entry `i` in at that DPI, its own
// margins included; it is asked only for the entries that may be the widest
// (ListRows::WidestRows).
int ListExtent(const ListRows& entries, const std::function<int(std::size_t i)>& width,
               int dpi = kStandardDpi);
inline int ListExtent(const std::vector<std::string>& entries,
                      const std::function<int(std::size_t i)>& width, int dpi = kStandardDpi) {
    return ListExtent(TextRows(entries), width, dpi);
}

// The controls in the order they are made, which is also the order they are
// stacked in where the tab order does not say otherwise.
inline constexpr std::array<Control, kControlCount> kCreationOrder = {
    Control::Label1,     Control::Label2,         Control::Label3,         Control::Label4,
    Control::ListBox1,   Control::ListBox2,       Control::Button1,        Control::Button2,
    Control::ListBox3,   Control::Edit1,          Control::Edit2,          Control::Edit3,
    Control::Button3,    Control::ItemFilter,     Control::ModifierFilter, Control::SaveName,
    Control::TypeChoice, Control::OnlyAllowedBox, Control::FactsLine,      Control::SortChoice,
};

// The controls that Tab visits, in reading order, column by column: the
// slots, then the item filter, the type and sort choices and their list,
// then the modifier filter, its check box and its list, the fields, then the
// buttons as they stand on the screen, top to bottom and left to right:
// modify, save, load. Labels take no focus.
inline constexpr std::array kTabOrder = {
    Control::ListBox2, Control::ItemFilter,     Control::TypeChoice,     Control::SortChoice,
    Control::ListBox1, Control::ModifierFilter, Control::OnlyAllowedBox, Control::ListBox3,
    Control::Edit1,    Control::Edit2,          Control::Edit3,          Control::Button2,
    Control::Button3,  Control::Button1,
};

constexpr bool IsTabStop(Control control) {
    return std::find(kTabOrder.begin(), kTabOrder.end(), control) != kTabOrder.end();
}

// "loading.." takes the size of its text in its font, which the layout does
// not know; only its place follows the layout. Every other control takes its
// place and size from the layout.
constexpr bool SizedToItsText(Control control) { return control == Control::Label4; }

}  // namespace form
