/*
 * Turns a name into lower-case hex text of fixed width, by way of one of two separate hashes: a
 * 64-bit one for 16 digits and a 32-bit one for 8. Both work on the raw bytes of the name, so a
 * change of case or of encoding gives other digits. No state is kept between calls.
 */
#include "platform/name_hash.h"

#include <cstring>

namespace platform::detail {
namespace {

// A hash of XXH64's make, not XXH64 itself: its results differ from XXH64's
// for every length. It stays as it is for the names made with it.
constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ull;
constexpr std::size_t kBlock = 32;

std::uint64_t RotateLeft(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

// The copy allows a load from an unaligned address. The word takes the machine's byte order, so
// the hash depends on it too.
std::uint64_t Load64(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

std::uint64_t Hash64(std::string_view name) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
    std::uint64_t lanes[4] = {0x60EA27EEADC0B5D6ull, 0xC2B2AE3D27D4EB4Full, 0,
                              0x61C8864E7A143579ull};
    std::size_t at = 0;
    // `at` never passes the size, so the subtraction cannot wrap. A name of 70 bytes gives two
    // blocks here and leaves 6 bytes for the loop below; one under 32 bytes leaves the lanes at
    // their starting values.
    for (; name.size() - at >= kBlock; at += kBlock) {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            lanes[lane] =
                RotateLeft(lanes[lane] + Load64(bytes + at + 8 * lane) * kPrime2, 31) * kPrime1;
        }
    }
    std::uint64_t h = RotateLeft(lanes[0], 1) + RotateLeft(lanes[1], 7) + RotateLeft(lanes[2], 12) +
                      RotateLeft(lanes[3], 18);
    h ^= name.size() * kPrime5;
    for (; at < name.size(); ++at) h = RotateLeft(h ^ (bytes[at] * kPrime5), 11) * kPrime1;
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

// FNV-1a, 32 bits.
std::uint32_t Hash32(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    // Without the cast, a byte above 0x7F would be sign-extended where char is signed, and the
    // hash would differ.
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

}  // namespace

std::string HexDigits(std::uint64_t value, std::size_t digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(digits, '0');
    // Filled from the right, one digit per 4 bits: 0x1A3 with 2 digits gives "a3".
    for (std::size_t i = digits; i-- > 0; value >>= 4) text[i] = kDigits[value & 0xF];
    return text;
}

bool IsLowerHex(std::string_view text) {
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string NameHashHex16(std::string_view name) { return HexDigits(Hash64(name), 16); }

std::string NameHashHex8(std::string_view name) { return HexDigits(Hash32(name), 8); }

}  // namespace platform::detail
