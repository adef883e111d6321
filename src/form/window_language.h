#pragma once

#include <string_view>

namespace form {

// The languages the window speaks. Chinese is the window's source language
// and what it shows wherever it knows no better.
enum class WindowLanguage { Chinese, English };

// The language the window speaks. `override` is what the player asked for
// (the INVEDITOR_LANG setting: "en" or "zh"; anything else is no choice);
// `systemLanguage` the system's user interface language as a tag such as
// "zh-CN", "en_US" or "de". Chinese is the window's own language and what it
// speaks where the system's language is not known; every other known
// language gets English.
WindowLanguage ChooseWindowLanguage(std::string_view override, std::string_view systemLanguage);

// The name of the setting that overrides the system's language.
inline constexpr char kLanguageSetting[] = "INVEDITOR_LANG";

// The language the window speaks on this system: the player's INVEDITOR_LANG
// from the environment, else `systemLanguage`, the language of the system's
// user interface as its toolkit tells it.
WindowLanguage SystemWindowLanguage(std::string_view systemLanguage);

}  // namespace form
