/*
 * Turns text such as "1,5-8" into a set in which slot n is bit n - 1. The first part that is no
 * slot number or ascending range throws, so a partial set is never returned.
 */
#include "session/slot_list.h"

#include <charconv>
#include <optional>

#include "platform/messages.h"

namespace session {
namespace {

std::optional<int> SlotNumber(std::string_view text) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The end test refuses trailing characters, as in "5x".
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || n < 1 ||
        n > savefile::kSlotCount) {
        return std::nullopt;
    }
    return n;
}

}  // namespace

SlotSet AllSlots() { return SlotSet().set(); }

SlotSet ParseSlotList(std::string_view text) {
    SlotSet slots;
    std::size_t start = 0;
    // `start` may equal the size: empty text or a trailing comma gives an empty part, which is
    // refused.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view part = text.substr(start, comma - start);
        const std::size_t dash = part.find('-');
        const auto first = SlotNumber(part.substr(0, dash));
        const auto last =
            dash == std::string_view::npos ? first : SlotNumber(part.substr(dash + 1));
        if (!first || !last || *last < *first) throw platform::SlotDoesNotExist(part);
        for (int s = *first; s <= *last; ++s) slots.set(static_cast<std::size_t>(s - 1));
        start = comma + 1;
    }
    return slots;
}

}  // namespace session
