#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// Puts `bytes` in place of the file's content so that the file is never left
// cut short: the bytes go to a new file in the same folder, which is flushed
// to disk and then put in place of the old one in one step. The file keeps
// its permission bits (its attributes on Windows).
//
// A file that may not be written (read-only, no access, a folder), or a
// folder in which the new file cannot be made, fails with "Cannot create file
// "<full path>". <reason>"; a write that does not complete fails with "Stream
// write error". On any failure the old file is left exactly as it was and the
// new file is removed.
void ReplaceFileContents(std::string_view path, std::span<const std::uint8_t> bytes);

}  // namespace platform
