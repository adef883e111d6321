#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The system's message texts. They are shown to users as they stand, so they
// live in one place and are never rephrased at the call site.
namespace msg {
inline constexpr std::string_view kStreamRead = "Stream read error";
inline constexpr std::string_view kStreamWrite = "Stream write error";
inline constexpr std::string_view kCannotOpenFile = "Cannot open file \"%s\". %s";
inline constexpr std::string_view kCannotCreateFile = "Cannot create file \"%s\". %s";
inline constexpr std::string_view kNotAnInteger = "'%s' is not a valid integer value";
inline constexpr std::string_view kListIndexOutOfBounds = "List index out of bounds (%d)";
inline constexpr std::string_view kChangedSinceLoad =
    "The save \"%s\" was changed by another program after it was loaded; nothing was written. "
    "Load it again to edit the new version";
}  // namespace msg

// Fills the placeholders of a message in order: "%s" takes the next text,
// "%d" the next number. Only those two are known, which is all the message
// texts use; anything else is copied as it stands.
std::string FormatMessage(std::string_view pattern, std::string_view a);
std::string FormatMessage(std::string_view pattern, std::string_view a, std::string_view b);
std::string FormatMessage(std::string_view pattern, std::int64_t n);

// Builds and throws the matching Error.
[[noreturn]] void ThrowStreamReadError();
[[noreturn]] void ThrowStreamWriteError();
[[noreturn]] void ThrowCannotOpenFile(std::string_view fullPath, std::string_view reason);
[[noreturn]] void ThrowCannotCreateFile(std::string_view fullPath, std::string_view reason);
[[noreturn]] void ThrowListIndexOutOfBounds(std::int64_t index);

}  // namespace platform
