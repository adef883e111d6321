/*
 * Measures one UTF-8 sequence without decoding it, giving either its length or the number of bytes
 * that count as broken.
 */
#include "platform/utf8.h"

namespace platform {
namespace {

bool IsContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::size_t Utf8SequenceAt(std::span<const std::uint8_t> s, std::size_t at, std::size_t& bad) {
    const std::uint8_t lead = s[at];
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        bad = 1;
        return 0;
    }
    // `low` and `high` narrow the second byte alone; later bytes need only be continuations. E2 82
    // at the end of `s` stops at i = 2, so `bad` is 2, while E0 80 stops at i = 1.
    std::size_t i = 1;
    for (; i < length && at + i < s.size(); ++i) {
        const std::uint8_t b = s[at + i];
        const bool ok = i == 1 ? (b >= low && b <= high) : IsContinuation(b);
        if (!ok) break;
    }
    if (i == length) return length;
    bad = i;
    return 0;
}

}  // namespace platform
