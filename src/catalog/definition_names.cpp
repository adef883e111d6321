#include "catalog/definition_names.h"

#include <algorithm>
#include <span>

#include "catalog/name_tables.h"
#include "catalog/trim.h"

namespace catalog {
namespace {

constexpr std::string_view kUntranslated = "{!}";

// The word after the identifier, as the definition spells it.
std::string_view NameWordOf(std::string_view trimmed) {
    const std::size_t space = trimmed.find(' ');
    if (space == std::string_view::npos) return {};
    const std::string_view rest = TrimLeft(trimmed.substr(space + 1));
    std::size_t end = 0;
    while (end < rest.size() && !IsBlankByte(rest[end])) ++end;
    std::string_view word = rest.substr(0, end);
    if (word.substr(0, kUntranslated.size()) == kUntranslated) {
        word.remove_prefix(kUntranslated.size());
    }
    return word;
}

// The word as it is shown: a definitions file is read as bytes, and its
// names are UTF-8 as a table's are, each broken sequence shown as "?".
void AppendShown(std::string& out, std::string_view word) {
    const std::size_t from = out.size();
    if (std::all_of(word.begin(), word.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        out.append(word);
    } else {
        out.append(DecodeTableText(
            std::span(reinterpret_cast<const std::uint8_t*>(word.data()), word.size())));
    }
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), '_', ' ');
}

}  // namespace

std::string DefinitionNameOf(std::string_view trimmed) {
    std::string name;
    AppendShown(name, NameWordOf(trimmed));
    return name;
}

void DefinitionNames::Add(std::string_view trimmed) {
    AppendShown(text_, NameWordOf(trimmed));
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
}

std::string_view DefinitionNames::operator[](std::size_t position) const {
    if (position >= ends_.size()) return {};
    const std::size_t start = position == 0 ? 0 : ends_[position - 1];
    return std::string_view(text_).substr(start, ends_[position] - start);
}

void NameFromDefinitions(EntryList& entries, const DefinitionNames& names) {
    const std::size_t count = std::min(entries.size(), names.Size());
    for (std::size_t i = 0; i < count; ++i) {
        std::string& entry = entries[i];
        // Unnamed: "identifier " and nothing behind it.
        if (entry.empty() || entry.back() != ' ' || entry.find(' ') != entry.size() - 1) continue;
        entry.append(names[i]);
    }
}

}  // namespace catalog
