/*
 * Counts a module's items per type and turns the types present into numbered choices. SetItems
 * builds the sorted counts_, and Entries, Choose and Chosen all number from it: choice 0 is all
 * types, choice n is counts_[n - 1]. A number is therefore good only until the next SetItems,
 * while chosen_ holds the type itself and survives a renumbering.
 */
#include "form/type_choice.h"

#include <algorithm>
#include <array>

#include "platform/messages.h"

namespace form {
namespace {

// The order of the type words, other last: the types of the definition's
// numbers, 1 to 20, then every other value.
constexpr std::size_t PlaceOf(catalog::ItemType type) {
    // kItemTypeCount is above every value that indexes the count array, so Other sorts last.
    return type == catalog::ItemType::Other ? catalog::kItemTypeCount
                                            : static_cast<std::size_t>(type);
}

}  // namespace

void TypeChoice::SetItems(const catalog::ItemFactsList& facts) {
    std::array<std::size_t, catalog::kItemTypeCount> count{};
    for (const std::optional<catalog::ItemFacts>& f : facts) {
        if (f) ++count[static_cast<std::size_t>(f->type)];
    }
    counts_.clear();
    for (std::size_t t = 0; t < count.size(); ++t) {
        if (count[t] > 0) counts_.emplace_back(static_cast<catalog::ItemType>(t), count[t]);
    }
    std::sort(counts_.begin(), counts_.end(),
              [](const auto& a, const auto& b) { return PlaceOf(a.first) < PlaceOf(b.first); });
    // Keeps chosen_ among counts_, so that Chosen finds it and the list is not filtered by a type
    // with no items.
    if (chosen_ && count[static_cast<std::size_t>(*chosen_)] == 0) chosen_.reset();
}

std::vector<std::string> TypeChoice::Entries(const WindowTexts& texts) const {
    std::vector<std::string> entries{std::string(texts.allTypes)};
    for (const auto& [type, count] : counts_) {
        entries.push_back(platform::FormatMessage(
            texts.typeWithCount,
            {std::string(texts.typeNames[static_cast<std::size_t>(type)]), std::to_string(count)}));
    }
    return entries;
}

bool TypeChoice::Choose(int choice) {
    // A choice equal to counts_.size() is valid, being the last type after the "all types" entry.
    if (choice < 0 || static_cast<std::size_t>(choice) > counts_.size()) return false;
    if (choice == 0) {
        chosen_.reset();
    } else {
        chosen_ = counts_[static_cast<std::size_t>(choice) - 1].first;
    }
    return true;
}

int TypeChoice::Chosen() const {
    if (!chosen_) return 0;
    const auto at = std::find_if(counts_.begin(), counts_.end(),
                                 [this](const auto& c) { return c.first == *chosen_; });
    return static_cast<int>(at - counts_.begin()) + 1;
}

}  // namespace form
