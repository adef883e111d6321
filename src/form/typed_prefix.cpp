/*
 * Gathers typed characters into a prefix and compares it with list texts, folding only ASCII
 * letters so that UTF-8 bytes stay as they are.
 */
#include "form/typed_prefix.h"

namespace form {
namespace {

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

const std::string& TypedPrefix::Add(int list, std::string_view character,
                                    std::chrono::steady_clock::time_point at) {
    // A gap of exactly kTypedPrefixPause already starts a new prefix.
    if (list != list_ || prefix_.empty() || at - last_ >= kTypedPrefixPause) prefix_.clear();
    prefix_.append(character);
    list_ = list;
    last_ = at;
    return prefix_;
}

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Folded(text[i]) != Folded(prefix[i])) return false;
    }
    return true;
}

}  // namespace form
