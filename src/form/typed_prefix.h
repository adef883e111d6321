#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace form {

// What the form takes the time from; tests hand it one of their own.
using Clock = std::function<std::chrono::steady_clock::time_point()>;

// Characters typed into a list less than this far apart make one prefix.
inline constexpr std::chrono::milliseconds kTypedPrefixPause{500};

// The prefix that the characters typed into one list make: each character
// typed within the pause of the one before it, into the same list, adds to
// it; any other starts it again.
class TypedPrefix {
  public:
    // `character` is UTF-8; `list` tells the lists apart.
    const std::string& Add(int list, std::string_view character,
                           std::chrono::steady_clock::time_point at);

  private:
    std::string prefix_;
    int list_ = -1;
    std::chrono::steady_clock::time_point last_{};
};

// Whether `text` starts with `prefix`, ASCII letters in either case.
bool StartsWithFolded(std::string_view text, std::string_view prefix);

}  // namespace form
