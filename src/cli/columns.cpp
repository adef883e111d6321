/*
 * Measures and fits table cells in terminal columns instead of bytes. A table finds the widest
 * text of a column, lets ShareWidths divide the line among the columns that can shrink, then cuts
 * and pads each text to the width given.
 */
#include "cli/columns.h"

#include <algorithm>
#include <numeric>

#include "cli/texts.h"
#include "platform/unicode_text.h"

namespace cli {

std::string PadRight(std::string_view text, std::size_t width) {
    const std::size_t w = platform::DisplayWidth(text);
    return std::string(text) + std::string(w >= width ? 0 : width - w, ' ');
}

std::string PadLeft(std::string_view text, std::size_t width) {
    const std::size_t w = platform::DisplayWidth(text);
    return std::string(w >= width ? 0 : width - w, ' ') + std::string(text);
}

std::string CutToWidth(std::string_view text, std::size_t width) {
    if (platform::DisplayWidth(text) <= width) return std::string(text);
    // The mark's own columns come off first; std::min keeps this unsigned difference from wrapping
    // when width is smaller than the mark.
    const std::size_t room = width - std::min(width, platform::DisplayWidth(msg::kCliCutMark));
    std::size_t used = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = at;
        platform::NextCharacter(text, next);
        const std::size_t w = platform::DisplayWidth(text.substr(at, next - at));
        if (used + w > room) break;
        used += w;
        at = next;
    }
    return std::string(text.substr(0, at)) + std::string(msg::kCliCutMark);
}

std::vector<std::size_t> ShareWidths(const std::vector<std::size_t>& wanted, std::size_t room) {
    std::vector<std::size_t> order(wanted.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return wanted[a] < wanted[b]; });
    std::vector<std::size_t> widths(wanted.size());
    std::size_t left = room;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // With wanted {30, 5, 20} and room 35, the 5 stays whole, then 30 columns are left for
        // two, giving {15, 5, 15}.
        const std::size_t share = left / (order.size() - i);
        widths[order[i]] = std::max<std::size_t>(1, std::min(wanted[order[i]], share));
        // A column raised to the minimum of 1 may take more than is left, so the subtraction stops
        // at 0.
        left -= std::min(left, widths[order[i]]);
    }
    return widths;
}

std::size_t WidestOf(const std::vector<std::string>& texts) {
    std::size_t widest = 0;
    for (const std::string& t : texts) widest = std::max(widest, platform::DisplayWidth(t));
    return widest;
}

}  // namespace cli
