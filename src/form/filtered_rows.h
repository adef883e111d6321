#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/definition_lists.h"
#include "form/view.h"

namespace form {

// The rows of a list under its filter: the entries that the filter matches,
// in list order, each still known by its position in the full list. Where
// the filter matches none of a list that has entries, one row says so in
// their place; it is no entry.
class FilteredRows final : public ListRows {
  public:
    explicit FilteredRows(std::string_view noMatch) : noMatch_(noMatch) {}

    // What the rows need to know of a list's entries, taken once per list,
    // on any thread: the guesses of their widths in cells and the masks of
    // their characters (catalog::CharacterMask).
    struct Prepared {
        std::vector<std::size_t> cells;
        std::vector<std::uint64_t> characters;
    };
    static Prepared Prepare(const catalog::EntryList& entries);
    // The list to filter, read until the next call, with its Prepare. It
    // shows all its entries.
    void SetList(const catalog::EntryList& entries, Prepared prepared);
    // Shows the entries that `filter` matches and the narrowing keeps, in
    // the order given.
    void Filter(std::string_view filter);
    // The order the rows show the entries in: every position of the list
    // once, best first (catalog::ItemOrder); none, the list's own order.
    // Taken at the next Filter.
    void SetOrder(std::vector<std::size_t> order);

    // Which entries, by position, the list may show at all, besides what its
    // filter matches; every entry without one. Asked per entry at Filter.
    using ByPosition = std::function<bool(std::size_t position)>;
    void SetNarrowing(ByPosition keeps) { keeps_ = std::move(keeps); }
    // Whether the narrowing keeps an entry.
    bool Keeps(std::size_t position) const { return !keeps_ || keeps_(position); }
    // How the entries look, by position: asked for a row only as it is
    // drawn or hovered, never for every row at once.
    void SetLook(ByPosition grey, std::function<std::string(std::size_t position)> tip) {
        grey_ = std::move(grey);
        tip_ = std::move(tip);
    }

    std::size_t Count() const override;
    const std::string& Text(std::size_t row) const override;
    std::vector<std::size_t> WidestRows(std::size_t count) const override;
    bool Grey(std::size_t row) const override;
    std::string Tip(std::size_t row) const override;

    // The positions of the entries shown, in row order; none for the row that
    // says nothing matched.
    const std::vector<std::size_t>& Positions() const noexcept { return positions_; }
    bool MatchesNothing() const noexcept { return positions_.empty() && !entries_->empty(); }

    // The position in the full list of a row, or -1 for none.
    int PositionOfRow(int row) const;
    // The row that shows the entry at `position`, or -1 when the filter hides it.
    int RowOfPosition(int position) const;

  private:
    static const catalog::EntryList kNone;

    const catalog::EntryList* entries_ = &kNone;
    std::vector<std::size_t> cells_;         // per entry of the list
    std::vector<std::uint64_t> characters_;  // per entry of the list
    // The list's positions, the widest guesses first: the widest rows shown
    // are the first shown of these, found without sorting at each keystroke.
    std::vector<std::size_t> byWidth_;
    std::vector<std::size_t> positions_;
    std::vector<int> rowOf_;         // per position, the row that shows it; -1 for none
    std::vector<std::size_t> rank_;  // per position, its place in the order; none in list order
    std::string noMatch_;
    ByPosition keeps_;
    ByPosition grey_;
    std::function<std::string(std::size_t)> tip_;
};

}  // namespace form
