/*
 * Decides whether a modifier goes with the highlighted item; without a catalog or an item, nothing
 * is ruled out.
 */
#include "form/modifier_fit.h"

namespace form {

bool ModifierFit::SetItem(int item) {
    if (item == item_) return false;
    item_ = item;
    return true;
}

bool ModifierFit::Fits(std::size_t modifier) const {
    return catalog_ == nullptr || item_ < 0 ||
           catalog::ItemGetsModifier(*catalog_, item_, static_cast<std::int64_t>(modifier));
}

}  // namespace form
