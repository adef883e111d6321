#include "catalog/item_order.h"
#include "form/editor_form.h"

// The sort choice beside the type choice: the order the item list shows.
namespace form {

void EditorForm::SortChosen(int choice) {
    if (!session_ || choice < 0 || static_cast<std::size_t>(choice) >= catalog::kItemSortKeyCount)
        return;
    lists_.SortItems(static_cast<catalog::ItemSortKey>(choice));
    ItemHighlighted();
}

}  // namespace form
