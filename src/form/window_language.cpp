/*
 * Picks the window's language from the player's setting first and the system's language tag
 * second. SystemWindowLanguage reads the setting from the environment and leaves the decision to
 * ChooseWindowLanguage.
 */
#include "form/window_language.h"

#include "platform/environment.h"

namespace form {
namespace {

// Only `tag` is folded to lower case, so `word` must be given in lower case.
bool StartsWithWord(std::string_view tag, std::string_view word) {
    if (tag.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = tag[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != word[i]) return false;
    }
    // The word must end where the tag does or at a separator: "en_US" matches "en", "eng" does
    // not.
    return tag.size() == word.size() || tag[word.size()] == '-' || tag[word.size()] == '_' ||
           tag[word.size()] == '.';
}

}  // namespace

WindowLanguage ChooseWindowLanguage(std::string_view override, std::string_view systemLanguage) {
    if (StartsWithWord(override, "en")) return WindowLanguage::English;
    if (StartsWithWord(override, "zh")) return WindowLanguage::Chinese;
    // "C" and "POSIX" say that no language was set.
    if (systemLanguage.empty() || systemLanguage == "C" || systemLanguage == "POSIX" ||
        StartsWithWord(systemLanguage, "c") || StartsWithWord(systemLanguage, "zh")) {
        return WindowLanguage::Chinese;
    }
    return WindowLanguage::English;
}

// An unset variable counts as an empty override, which matches neither language.
WindowLanguage SystemWindowLanguage(std::string_view systemLanguage) {
    return ChooseWindowLanguage(platform::EnvironmentValue(kLanguageSetting).value_or(""),
                                systemLanguage);
}

}  // namespace form
