#pragma once

#include <exception>
#include <string>
#include <utility>

namespace platform {

// The one error type of the system. Its text is what the user is shown, so it
// carries the system's own wording and nothing else; only the window's error
// display, the command line's main and tests catch it.
class Error : public std::exception {
  public:
    explicit Error(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

}  // namespace platform
