#include "platform/unicode_text.h"

#include <utf8proc.h>

#include <span>

#include "platform/utf8.h"

namespace platform {
namespace {

// Letters with a stroke or a bar, which Unicode gives no decomposition, so
// that stripping marks leaves them as they are; a player types them without
// it as readily as ü without its dots. Small letters: case folding comes first.
struct BaseLetter {
    char32_t letter;
    char32_t base;
};
constexpr BaseLetter kStroked[] = {
    {U'ł', U'l'}, {U'đ', U'd'}, {U'ø', U'o'}, {U'ħ', U'h'}, {U'ŧ', U't'}, {U'ƀ', U'b'},
    {U'ƶ', U'z'}, {U'ǥ', U'g'}, {U'ɨ', U'i'}, {U'ʉ', U'u'}, {U'ı', U'i'},
};

char32_t BaseOf(char32_t c) {
    for (const BaseLetter& b : kStroked) {
        if (b.letter == c) return b.base;
    }
    return c;
}

bool IsMark(utf8proc_propval_t category) {
    return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ||
           category == UTF8PROC_CATEGORY_ME;
}

}  // namespace

char32_t NextCharacter(std::string_view text, std::size_t& at) {
    const auto first = static_cast<unsigned char>(text[at]);
    if (first < 0x80) {
        ++at;
        return first;
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    std::size_t bad = 0;
    const std::size_t length = Utf8SequenceAt(bytes, at, bad);
    if (length == 0) {
        at += bad;
        return kBrokenByte + first;
    }
    char32_t c = first & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (bytes[at + i] & 0x3F);
    at += length;
    return c;
}

std::size_t FoldCharacter(char32_t c, char32_t* out) {
    if (c < 0x80) {
        out[0] = c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
        return 1;
    }
    if (c >= kBrokenByte) {
        out[0] = c;
        return 1;
    }
    // Most characters of a name (every Chinese one) fold to themselves; the
    // character's properties tell so without the work of a decomposition.
    const utf8proc_property_t* property = utf8proc_get_property(static_cast<utf8proc_int32_t>(c));
    if (IsMark(property->category)) return 0;
    if (property->casefold_seqindex == UINT16_MAX && property->decomp_seqindex == UINT16_MAX) {
        out[0] = BaseOf(c);
        return 1;
    }
    utf8proc_int32_t folded[kMaxFolded];
    int boundary = 0;
    const utf8proc_ssize_t n = utf8proc_decompose_char(
        static_cast<utf8proc_int32_t>(c), folded, static_cast<utf8proc_ssize_t>(kMaxFolded),
        static_cast<utf8proc_option_t>(UTF8PROC_CASEFOLD | UTF8PROC_DECOMPOSE | UTF8PROC_STRIPMARK),
        &boundary);
    if (n < 0 || static_cast<std::size_t>(n) > kMaxFolded) {
        out[0] = c;
        return 1;
    }
    for (utf8proc_ssize_t i = 0; i < n; ++i) out[i] = BaseOf(static_cast<char32_t>(folded[i]));
    return static_cast<std::size_t>(n);
}

std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const char32_t c = NextCharacter(text, at);
        if (c >= kBrokenByte || (c >= 0x20 && c < 0x7F)) {
            ++width;
        } else {
            width += static_cast<std::size_t>(utf8proc_charwidth(static_cast<utf8proc_int32_t>(c)));
        }
    }
    return width;
}

}  // namespace platform
