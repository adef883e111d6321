/*
 * One list serves both directions: undo and redo only move done_ along it.
 */
#include "form/edit_steps.h"

namespace form {

void EditSteps::Add(const EditStep& step) {
    // With three steps and one undone, done_ is 2, so the third is dropped.
    steps_.resize(done_);
    steps_.push_back(step);
    done_ = steps_.size();
}

std::optional<EditStep> EditSteps::Undo() {
    if (done_ == 0) return std::nullopt;
    return steps_[--done_];
}

std::optional<EditStep> EditSteps::Redo() {
    if (done_ == steps_.size()) return std::nullopt;
    return steps_[done_++];
}

void EditSteps::Clear() {
    steps_.clear();
    done_ = 0;
}

}  // namespace form
