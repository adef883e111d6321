#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace form {

// What a list box shows, row by row, for a view that draws only the rows on
// screen and reads each as it comes into sight.
class ListRows {
  public:
    virtual ~ListRows() = default;
    virtual std::size_t Count() const = 0;
    // The text of a row below Count(), UTF-8.
    virtual const std::string& Text(std::size_t row) const = 0;
    // The rows that may be the widest on screen (see WidestEntries), for a
    // view that measures only those; rows that keep their texts' guesses
    // answer without reading every text.
    virtual std::vector<std::size_t> WidestRows(std::size_t count) const;
    // A row drawn in the system's grey text (unless it is selected): an
    // entry that is listed but does not fit what else is chosen.
    virtual bool Grey(std::size_t /*row*/) const { return false; }
    // What hovering a row shows; none when empty. Tips that a view was given
    // for the whole list (View::SetToolTips) win over these.
    virtual std::string Tip(std::size_t /*row*/) const { return {}; }
};

// The rows of a list of texts held elsewhere, which must outlive it.
class TextRows final : public ListRows {
  public:
    explicit TextRows(const std::vector<std::string>& texts) : texts_(&texts) {}
    std::size_t Count() const override { return texts_->size(); }
    const std::string& Text(std::size_t row) const override { return (*texts_)[row]; }

  private:
    const std::vector<std::string>* texts_;
};

}  // namespace form
