/*
 * Turns single words of a command line into values, and throws a usage error when a word's form
 * does not fit. The two splitters cut the text and refuse empty parts; they do not look up what
 * the parts name. RefuseSlotGivenTwice needs the assignments already split, and compares each with
 * those before it: by their slot sets where both texts name slots, by SlotKey where neither does.
 */
#include "cli/argument_words.h"

#include <algorithm>
#include <optional>

#include "cli/assignments.h"
#include "cli/texts.h"
#include "platform/messages.h"
#include "savefile/slot_records.h"

namespace cli {
namespace {

using platform::ThrowUsageError;

// A text that names no slot stands for itself, so that the same wrong slot
// twice is told as twice; leading zeros aside ("0" and "00").
std::string SlotKey(const std::string& slot) {
    if (slot.find_first_not_of("0123456789") != std::string::npos) return slot;
    const std::size_t first = slot.find_first_not_of('0');
    // "007" becomes "7"; text of zeros alone has no first digit to start from and becomes "0".
    return first == std::string::npos ? "0" : slot.substr(first);
}

}  // namespace

AssignmentText SplitAssignment(const std::string& text) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos) ThrowUsageError(msg::kUsageUnexpectedArgument, text);
    AssignmentText parts;
    parts.slot = text.substr(0, eq);
    const std::string rest = text.substr(eq + 1);
    const std::size_t colon = rest.find(':');
    // "7=:3" leaves the item unset, which is allowed, while "7=" sets it to empty text, which the
    // check below refuses. Without a colon, npos takes the whole rest.
    if (colon != 0) parts.item = rest.substr(0, colon);
    if (colon != std::string::npos) parts.modifier = rest.substr(colon + 1);
    if (parts.slot.empty() || (parts.item && parts.item->empty()) ||
        !(parts.item || parts.modifier) || (parts.modifier && parts.modifier->empty())) {
        ThrowUsageError(msg::kUsageNotAnAssignment, text);
    }
    return parts;
}

AssignmentText SplitAddition(const std::string& text) {
    const std::size_t colon = text.find(':');
    AssignmentText parts;
    parts.item = text.substr(0, colon);
    if (colon != std::string::npos) parts.modifier = text.substr(colon + 1);
    if (parts.item->empty() || (parts.modifier && parts.modifier->empty())) {
        ThrowUsageError(msg::kUsageNotAnAddition, text);
    }
    return parts;
}

catalog::ItemSortKey SortKeyOf(const std::string& text) {
    if (const auto key = catalog::ItemSortKeyNamed(text)) return *key;
    std::string keys;
    for (const std::string_view name : catalog::kItemSortKeyNames) {
        keys.append(keys.empty() ? "" : ", ").append(name);
    }
    ThrowUsageError("%s", platform::FormatMessage(msg::kUsageUnknownSortKey, text, keys));
}

int CountOf(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        // Tested before the next digit is taken in, so the number cannot overflow however long the
        // text is: with 96 slots, "1000" stands at 100 when its fourth digit comes, and is
        // refused.
        if (c < '0' || c > '9' || count > savefile::kSlotCount) {
            ThrowUsageError(msg::kUsageNotACount, text);
        }
        count = count * 10 + (c - '0');
    }
    // Catches what the loop lets through: empty text, "0", and a last digit that goes past the
    // limit, as in "97".
    if (count < 1 || count > savefile::kSlotCount) ThrowUsageError(msg::kUsageNotACount, text);
    return count;
}

std::vector<catalog::ItemType> TypesOf(const std::string& text) {
    std::vector<catalog::ItemType> types;
    std::size_t from = 0;
    while (true) {
        // The end of the text serves as the last comma. A doubled or trailing comma gives an empty
        // word, which is looked up like the others.
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string_view word = std::string_view(text).substr(from, comma - from);
        const auto known = std::find(msg::kTypeWords.begin(), msg::kTypeWords.end(), word);
        if (known == msg::kTypeWords.end()) {
            // "other", the type of every flag without a name, last
            std::string words;
            // Starting at 1 and taking the remainder puts entry 0 last: three words come out as 1,
            // 2, 0.
            for (std::size_t i = 1; i <= msg::kTypeWords.size(); ++i) {
                words.append(words.empty() ? "" : ", ")
                    .append(msg::kTypeWords[i % msg::kTypeWords.size()]);
            }
            ThrowUsageError("%s", platform::FormatMessage(msg::kUsageUnknownType, word, words));
        }
        types.push_back(static_cast<catalog::ItemType>(known - msg::kTypeWords.begin()));
        if (comma == text.size()) return types;
        from = comma + 1;
    }
}

void RefuseSlotGivenTwice(const std::vector<AssignmentText>& assignments) {
    std::vector<std::optional<session::SlotSet>> named;
    for (std::size_t i = 0; i < assignments.size(); ++i) {
        const std::string& text = assignments[i].slot;
        named.push_back(SlotsNamed(text));
        for (std::size_t j = 0; j < i; ++j) {
            const std::string& earlier = assignments[j].slot;
            // A text that names no slots can clash only with another such text.
            if (!named[i] || !named[j]) {
                if (!named[i] && !named[j] && SlotKey(earlier) == SlotKey(text)) {
                    ThrowUsageError(msg::kUsageSlotTwice, text);
                }
                continue;
            }
            const session::SlotSet both = *named[i] & *named[j];
            if (both.none()) continue;
            if (!IsRange(text) && !IsRange(earlier)) ThrowUsageError(msg::kUsageSlotTwice, text);
            // A shared slot exists here, so the search ends. Sets count from 0 and the message
            // from 1: bit 4 is told as slot 5.
            std::size_t first = 0;
            while (!both.test(first)) ++first;
            ThrowUsageError("%s",
                            platform::FormatMessage(msg::kUsageSlotInTwo,
                                                    {std::to_string(first + 1), earlier, text}));
        }
    }
}

bool LooksLikeOption(const std::string& arg) {
    // A lone "-" is no option, but "--" passes, so callers look for that mark first.
    return arg.size() > 1 && arg[0] == '-' && (arg[1] < '0' || arg[1] > '9');
}

}  // namespace cli
