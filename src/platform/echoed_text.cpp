/*
 * Copies well-formed UTF-8 through unchanged and spells out control characters and malformed bytes
 * in hexadecimal, in one pass from front to back.
 */
#include "platform/echoed_text.h"

#include <cstdint>
#include <span>

#include "platform/utf8.h"

namespace platform {
namespace {

// The high four bits give the first digit: 0x1B becomes "\x1B".
void AppendEscaped(std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

}  // namespace

std::string EscapedControls(std::string_view text) {
    // Unsigned bytes keep the comparisons below right where plain char is signed.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t bad = 0;
        const std::size_t length = Utf8SequenceAt(bytes, at, bad);
        // C1 controls are the two bytes C2 80 to C2 9F.
        const bool control = length == 1 ? bytes[at] < 0x20 || bytes[at] == 0x7F
                                         : length == 2 && bytes[at] == 0xC2 && bytes[at + 1] < 0xA0;
        if (length == 0 || control) {
            // At least one byte is consumed, or the loop would never end. C2 85 is escaped whole,
            // as "\xC2\x85".
            const std::size_t n = length == 0 ? (bad == 0 ? 1 : bad) : length;
            for (std::size_t i = 0; i < n; ++i) AppendEscaped(out, bytes[at + i]);
            at += n;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

}  // namespace platform
