#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "form/list_rows.h"
#include "form/window_texts.h"
#include "session/save_session.h"

namespace form {

// A slot's row in the slot list: its number first, right-aligned so that
// the rows' names start in one column, then what the slot holds, "12  长剑 ·
// 淬火的": the item's name, and the modifier's unless it is the first
// (which is no modifier); "—" for an empty slot; a number beyond its list
// as the slot's hint shows it. `edited` marks a slot whose edit is not saved.
std::string SlotRowText(const session::SlotView& slot, bool edited, const WindowTexts& texts);

// The 96 rows of the slot list, made anew from the save after each change.
class SlotRows final : public ListRows {
  public:
    void Show(const session::SaveSession& save, const WindowTexts& texts);

    std::size_t Count() const override { return texts_.size(); }
    const std::string& Text(std::size_t row) const override { return texts_[row]; }

  private:
    std::vector<std::string> texts_;
};

}  // namespace form
