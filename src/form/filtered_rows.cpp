/*
 * Maps the rows of a filtered list to positions in the full list and back, without copying any
 * entry. SetList takes over the data made once per list and sorts the positions by width; Filter
 * then rebuilds positions_ (row to position) and rowOf_ (position to row) together, and the
 * queries read them. A new order or narrowing changes the rows only at the next Filter.
 */
#include "form/filtered_rows.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "catalog/entry_filter.h"
#include "form/widest_entries.h"

namespace form {

// What entries_ points to before the first SetList, so that no query has to test for null.
const catalog::EntryList FilteredRows::kNone;

namespace {
// The largest size_t, which no position in a list reaches.
constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);
}  // namespace

FilteredRows::Prepared FilteredRows::Prepare(const catalog::EntryList& entries) {
    Prepared prepared;
    prepared.cells.resize(entries.size());
    prepared.characters.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        prepared.cells[i] = WidthInCells(entries[i]);
        prepared.characters[i] = catalog::CharacterMask(entries[i]);
    }
    return prepared;
}

void FilteredRows::SetList(const catalog::EntryList& entries, Prepared prepared) {
    entries_ = &entries;
    cells_ = std::move(prepared.cells);
    characters_ = std::move(prepared.characters);
    // Guesses are a few hundred cells at most: counted, not sorted.
    const std::size_t widest = cells_.empty() ? 0 : *std::max_element(cells_.begin(), cells_.end());
    // After the sums, starts[k] is the first place for entries k cells narrower than the widest.
    // Widths 3, 5, 3 give starts 0, 1, 1, 3 and so on, and byWidth_ becomes 1, 0, 2; equal widths
    // keep list order. The extra two elements make room for a width of 0, counted at widest + 1.
    std::vector<std::size_t> starts(widest + 2, 0);
    for (const std::size_t c : cells_) ++starts[widest - c + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    byWidth_.assign(cells_.size(), 0);
    for (std::size_t p = 0; p < cells_.size(); ++p) byWidth_[starts[widest - cells_[p]]++] = p;
    // An order belongs to the list it was made for, and its ranks would not fit the new one.
    rank_.clear();
    Filter("");
}

void FilteredRows::Filter(std::string_view filter) {
    if (filter.empty()) {
        positions_.resize(entries_->size());
        std::iota(positions_.begin(), positions_.end(), std::size_t{0});
    } else {
        positions_ = catalog::MatchingPositions(*entries_, characters_, filter);
    }
    if (keeps_) std::erase_if(positions_, [this](std::size_t p) { return !keeps_(p); });
    if (!rank_.empty()) {
        // Once per entry, not a sort of the matches: a keystroke costs the
        // same with an order as without.
        std::vector<std::size_t> byRank(rank_.size(), kNoRow);
        for (const std::size_t p : positions_) byRank[rank_[p]] = p;
        positions_.clear();
        for (const std::size_t p : byRank) {
            if (p != kNoRow) positions_.push_back(p);
        }
    }
    // Has to come last, once narrowing and order have settled which row each position gets.
    rowOf_.assign(entries_->size(), -1);
    for (std::size_t row = 0; row < positions_.size(); ++row) {
        rowOf_[positions_[row]] = static_cast<int>(row);
    }
}

void FilteredRows::SetOrder(std::vector<std::size_t> order) {
    rank_.clear();
    // An order of the wrong length is dropped and the list's own order stands. One of the right
    // length must name each position once, as it is used as an index unchecked.
    if (order.size() != entries_->size()) return;
    rank_.resize(order.size());
    for (std::size_t r = 0; r < order.size(); ++r) rank_[order[r]] = r;
}

std::vector<std::size_t> FilteredRows::WidestRows(std::size_t count) const {
    if (MatchesNothing()) return {0};
    std::vector<std::size_t> rows;
    // When all rows fit, they are returned in row order, not by width.
    if (positions_.size() <= count) {
        rows.resize(positions_.size());
        std::iota(rows.begin(), rows.end(), std::size_t{0});
        return rows;
    }
    rows.reserve(count);
    for (const std::size_t p : byWidth_) {
        if (rowOf_[p] < 0) continue;
        rows.push_back(static_cast<std::size_t>(rowOf_[p]));
        if (rows.size() == count) break;
    }
    return rows;
}

std::size_t FilteredRows::Count() const { return MatchesNothing() ? 1 : positions_.size(); }

const std::string& FilteredRows::Text(std::size_t row) const {
    // The caller keeps row below Count(); it is not checked here.
    return MatchesNothing() ? noMatch_ : (*entries_)[positions_[row]];
}

bool FilteredRows::Grey(std::size_t row) const {
    return grey_ && !MatchesNothing() && grey_(positions_[row]);
}

std::string FilteredRows::Tip(std::size_t row) const {
    return tip_ && !MatchesNothing() ? tip_(positions_[row]) : std::string();
}

int FilteredRows::PositionOfRow(int row) const {
    // The row that says nothing matched ends here too, as positions_ is then empty.
    if (row < 0 || static_cast<std::size_t>(row) >= positions_.size()) return -1;
    return static_cast<int>(positions_[static_cast<std::size_t>(row)]);
}

int FilteredRows::RowOfPosition(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= rowOf_.size()) return -1;
    return rowOf_[static_cast<std::size_t>(position)];
}

}  // namespace form
