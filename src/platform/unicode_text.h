#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// A code point read from UTF-8; the broken part of a malformed sequence
// reads as kBrokenByte plus its first byte, which no character equals.
inline constexpr char32_t kBrokenByte = 0x110000;

// The character at `at` of `text`, moving `at` past it (past one byte of a
// malformed sequence, the part of it that is broken). `at` must be inside
// `text`.
char32_t NextCharacter(std::string_view text, std::size_t& at);

// The most code points that one character folds to.
inline constexpr std::size_t kMaxFolded = 8;

// One character as a search compares it: full Unicode case folding, the
// canonical decomposition with its marks (accents, diaeresis, cedilla...)
// left out, and the few Latin letters whose stroke or bar Unicode does not
// treat as a mark (ł, đ, ø, ħ...) as their base letter. Writes the folded code
// points to `out` (at most kMaxFolded) and returns how many: none for a mark
// on its own, two for ß ("ss"). Anything else, a broken byte too, is itself.
std::size_t FoldCharacter(char32_t c, char32_t* out);

// The columns that a terminal gives a UTF-8 text: two for the wide
// characters of Chinese, Japanese and Korean, none for a combining mark or a
// control character, one for every other character and for each broken byte
// (shown as one replacement character).
std::size_t DisplayWidth(std::string_view text);

}  // namespace platform
