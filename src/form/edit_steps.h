#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "savefile/slot_records.h"

namespace form {

// One modify: the slot, and the numbers it held before and after.
struct EditStep {
    int slot = 0;
    savefile::SlotNumbers before;
    savefile::SlotNumbers after;
};

// The modifies of one run, to be taken back and done again in order. A new
// step after some were taken back drops those: they can no longer be done.
class EditSteps {
  public:
    void Add(const EditStep& step);
    // The step to take back or to do again, and the history moved past it;
    // nothing when there is none.
    std::optional<EditStep> Undo();
    std::optional<EditStep> Redo();
    void Clear();
    bool CanUndo() const noexcept { return done_ > 0; }
    bool CanRedo() const noexcept { return done_ < steps_.size(); }

  private:
    std::vector<EditStep> steps_;
    std::size_t done_ = 0;  // the steps before this are done, the rest taken back
};

}  // namespace form
