#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/definition_lists.h"

namespace session {

// Where each identifier of a list stands: real modules define some twice, so
// an identifier may have several positions.
class IdentifierIndex {
  public:
    explicit IdentifierIndex(const catalog::EntryList& list);
    const std::vector<std::size_t>& PositionsOf(const std::string& identifier) const;

  private:
    std::unordered_map<std::string, std::vector<std::size_t>> positions_;
};

// Places identifiers in lists for many slots, and notes every identifier
// without a single position, so that all of them are refused in one message
// before anything changes.
class IdentifierPlacer {
  public:
    // The identifier's one position in the list; none when it has none or
    // several, which is noted, except a missing one when `noteMissing` is
    // false. `what` ("item" or "modifier") names the list in the message.
    std::optional<std::int32_t> Place(int slot, const IdentifierIndex& index, const char* what,
                                      const std::string& identifier, bool noteMissing = true);

    // The same for the `copy`-th (from 0) of `copies` definitions of the
    // identifier in another list: it is the `copy`-th in this one when this
    // list defines it as often, and the one position when it defines it
    // once. Any other count is ambiguous, and noted.
    std::optional<std::int32_t> PlaceCopy(int slot, const IdentifierIndex& index, const char* what,
                                          const std::string& identifier, std::size_t copy,
                                          std::size_t copies, bool noteMissing);

    // Fails naming every noted identifier and its slot; `module` is the
    // module whose lists were asked.
    void RefuseNoted(std::string_view module) const;

  private:
    std::string listed_;
};

}  // namespace session
