/*
 * Turns the widest measured entry into a list's sideways extent; the scaled kListExtent is the
 * floor, so an empty list gets that.
 */
#include "form/look.h"

#include "form/widest_entries.h"

namespace form {

int ListExtent(const std::vector<std::string>& entries,
               const std::function<int(std::size_t i)>& width, int dpi) {
    int widest = 0;
    for (const std::size_t i : WidestEntries(entries)) widest = std::max(widest, width(i));
    return std::max(ScaledToDpi(kListExtent, dpi),
                    widest + ScaledToDpi(kRoomAfterWidestEntry, dpi));
}

}  // namespace form
