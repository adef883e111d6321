#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalog/definition_lists.h"
#include "form/window_texts.h"

namespace form {

// The item list's type choice: "all types", then each type that the module's
// items have, in the type words' order with other last, each with how many
// items it has. An item without facts has no type: only "all types" shows it.
class TypeChoice {
  public:
    // The types of a module's items. The type chosen stays chosen where the
    // new module has it; otherwise all types are.
    void SetItems(const catalog::ItemFactsList& facts);

    // The entries, as the choice box shows them.
    std::vector<std::string> Entries(const WindowTexts& texts) const;
    // Entry `choice` chosen; false, with nothing changed, for no entry.
    bool Choose(int choice);
    void ChooseAll() { chosen_.reset(); }
    // The entry chosen, counting from 0.
    int Chosen() const;
    bool ChoosesAll() const noexcept { return !chosen_; }

    // Whether the choice shows the item with these facts.
    bool Shows(const std::optional<catalog::ItemFacts>& facts) const {
        return !chosen_ || (facts && facts->type == *chosen_);
    }

  private:
    std::vector<std::pair<catalog::ItemType, std::size_t>> counts_;  // the types present
    std::optional<catalog::ItemType> chosen_;
};

}  // namespace form
