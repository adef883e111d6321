#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// What reading one of the editor's own files beside a save found. Such a
// file lies in a folder that may come from anywhere, so whatever stands
// under its name is read only if it is a plain file of a sane size.
enum class OwnFileRead {
    Read,        // `text` holds the file
    Missing,     // nothing under the name
    NotOurs,     // a link, a folder, a device, a pipe, a file with other names
    TooLarge,    // a regular file larger than the limit
    Unreadable,  // a regular file that could not be read
};

// Reads the file under the name without following a link (the name itself
// is opened, never what it points to), only if it is a regular file of at
// most `limit` bytes with no other name (a hard link to another file of the
// user is not ours), and without waiting on a pipe or a device.
OwnFileRead ReadOwnFile(std::string_view utf8, std::size_t limit, std::string& text);

// How many names (hard links) the file under the name has, following a
// link; 0 when that cannot be told.
std::uint64_t NamesOfFile(std::string_view utf8);

}  // namespace platform
