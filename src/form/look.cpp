/*
 * Measures only the rows that WidestRows names and adds the margin, which is all that an empty
 * list gets.
 */
#include "form/look.h"

#include "form/widest_entries.h"

namespace form {

int ListExtent(const ListRows& entries, const std::function<int(std::size_t i)>& width, int dpi) {
    int widest = 0;
    for (const std::size_t i : entries.WidestRows(kWidestToMeasure))
        widest = std::max(widest, width(i));
    return widest + ScaledToDpi(kRoomAfterWidestEntry, dpi);
}

}  // namespace form
