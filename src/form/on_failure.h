#pragma once

#include <exception>
#include <functional>
#include <utility>

namespace form {

// Runs `undo` when the scope it guards is left by an exception, and never
// otherwise: what a handler must put back when it ends early.
class OnFailure {
  public:
    explicit OnFailure(std::function<void()> undo)
        : undo_(std::move(undo)), exceptionsBefore_(std::uncaught_exceptions()) {}
    OnFailure(const OnFailure&) = delete;
    OnFailure& operator=(const OnFailure&) = delete;
    ~OnFailure() {
        if (std::uncaught_exceptions() > exceptionsBefore_) undo_();
    }

  private:
    std::function<void()> undo_;
    int exceptionsBefore_;
};

}  // namespace form
