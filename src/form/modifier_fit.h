#pragma once

#include <cstddef>

#include "catalog/catalog.h"

namespace form {

// Which modifiers the highlighted item gets, for the modifier list: it greys
// the others, or hides them while the player asks for only those the item
// gets. With no item highlighted, or one without facts, every modifier fits.
class ModifierFit {
  public:
    // The catalog whose lists the positions count in, read until the next call.
    void SetCatalog(const catalog::Catalog& catalog) { catalog_ = &catalog; }

    // The highlighted item's position in the item list, -1 for none; true
    // when that is another item than before.
    bool SetItem(int item);

    void SetOnlyFitting(bool only) noexcept { onlyFitting_ = only; }
    bool OnlyFitting() const noexcept { return onlyFitting_; }

    // Whether the highlighted item gets the modifier at a position.
    bool Fits(std::size_t modifier) const;
    // Whether the modifier list shows it, and whether grey.
    bool Shows(std::size_t modifier) const { return !onlyFitting_ || Fits(modifier); }
    bool Grey(std::size_t modifier) const { return !Fits(modifier); }

  private:
    const catalog::Catalog* catalog_ = nullptr;
    int item_ = -1;
    bool onlyFitting_ = false;
};

}  // namespace form
