#pragma once

// How a JSON file from outside (a loadout, and what travels with it) is read:
// boundedly, and with every fault told as one reason that the caller words.

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace session {

using InputJson = nlohmann::ordered_json;

// Refuses the input with a reason (one of platform's kLoadout... texts,
// filled); never returns.
using RefuseInput = std::function<void(std::string_view reason)>;

// A loadout of 96 slots is a few KiB; this is far above any of ours.
inline constexpr std::size_t kLongestJsonInput = std::size_t{1} << 20;
// Objects and lists within each other; ours nest three or four deep.
inline constexpr int kDeepestJsonInput = 32;

// The file's bytes, read up to `limit`: a larger file is refused before it is
// read whole (so that no file can take the memory), one that cannot be read
// fails as the system says.
std::string ReadJsonInputFile(std::string_view path, std::size_t limit, const RefuseInput& refuse);

// One JSON document. Refused: anything that is not JSON (with the parser's
// own words, without its codes), objects and lists nested deeper than
// kDeepestJsonInput, a key given twice in one object (a file that says two
// things means neither), a number beyond what a double holds.
InputJson ParseJsonInput(std::string_view text, const RefuseInput& refuse);

// True when the text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace session
