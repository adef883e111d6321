#pragma once

#include <exception>
#include <string>
#include <utility>

namespace platform {

// The one error type of the system. Its text is what the user is shown, so it
// carries the system's own wording and nothing else; only the window's error
// display, the command line's run and tests catch it.
class Error : public std::exception {
  public:
    // A usage error says that a command line does not fit the program's
    // interface, before anything was read: the command line answers it with
    // its usage and a code of its own. A save in progress is the failure of a
    // save (or, on Windows, a load) that found another save of ours at work
    // on the file, which the window tells in its own language. Every other
    // error is a failure.
    enum class Kind { Failure, Usage, SaveInProgress };

    // `subject` is the full path of the file the error is about, where a
    // view words the error itself (a save in progress).
    explicit Error(std::string message, Kind kind = Kind::Failure, std::string subject = {})
        : message_(std::move(message)), kind_(kind), subject_(std::move(subject)) {}

    const std::string& Message() const noexcept { return message_; }
    Kind GetKind() const noexcept { return kind_; }
    const std::string& Subject() const noexcept { return subject_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
    Kind kind_;
    std::string subject_;
};

}  // namespace platform
