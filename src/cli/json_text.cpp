/*
 * Turns a JSON tree into one line of text by walking it recursively and appending to a single
 * string. Member names and string values pass through the same escaper, which decodes one code
 * point at a time, so malformed bytes never reach the output. Fractional numbers take the
 * catalog's decimal form, and what remains, such as integers, booleans and null, is left to the
 * library.
 */
#include "cli/json_text.h"

#include <cstdint>
#include <cstdio>
#include <span>

#include "catalog/entry_facts.h"
#include "platform/utf8.h"

namespace cli {
namespace {

// Lies above 0x10FFFF, so no decoded sequence can be mistaken for it.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes the well-formed UTF-8 sequence at `at` and moves past it; a byte
// that starts no well-formed sequence gives kInvalid and is passed alone.
char32_t NextCodePoint(std::string_view s, std::size_t& at) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(s.data()),
                                              s.size());
    std::size_t bad = 0;
    const std::size_t length = platform::Utf8SequenceAt(bytes, at, bad);
    if (length == 0) {
        // Passing one byte keeps the caller's loop moving and lets a good sequence right behind
        // the bad byte still be read.
        ++at;
        return kInvalid;
    }
    // The lead byte keeps 7, 5, 4 or 3 bits; each further byte gives 6.
    constexpr std::uint8_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // For C3 A9 the length is 2: C3 & 1F gives 3, then (3 << 6) | 29 gives E9, the letter é.
    char32_t cp = bytes[at] & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) cp = (cp << 6) | (bytes[at + i] & 0x3F);
    at += length;
    return cp;
}

void Write(const Json& value, std::string& out) {
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (it != value.begin()) out += ", ";
                out.append(JsonString(it.key())).append(": ");
                Write(it.value(), out);
            }
            out += '}';
            return;
        }
        case Json::value_t::array:
            out += '[';
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (it != value.begin()) out += ", ";
                Write(*it, out);
            }
            out += ']';
            return;
        case Json::value_t::string:
            out += JsonString(value.get_ref<const std::string&>());
            return;
        case Json::value_t::number_float:
            out += catalog::DecimalText(value.get<double>());
            return;
        default:
            out += value.dump();
            return;
    }
}

}  // namespace

std::string JsonLine(const Json& document) {
    std::string out;
    Write(document, out);
    return out;
}

std::string JsonString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        const char32_t cp = NextCodePoint(text, at);
        if (cp == kInvalid) {
            out += "\xEF\xBF\xBD";
        } else if (cp == '"') {
            out += "\\\"";
        } else if (cp == '\\') {
            out += "\\\\";
        } else if (cp == '\n') {
            out += "\\n";
        } else if (cp == '\r') {
            out += "\\r";
        } else if (cp == '\t') {
            out += "\\t";
        } else if (cp < 0x20 || cp == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(cp));
            out += escaped;
        } else {
            // Copies the source bytes of the code point just passed, so nothing has to be encoded
            // again.
            out.append(text.substr(start, at - start));
        }
    }
    out.push_back('"');
    return out;
}

}  // namespace cli
