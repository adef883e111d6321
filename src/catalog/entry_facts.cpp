#include "catalog/entry_facts.h"

#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <vector>

#include "catalog/trim.h"

namespace catalog {
namespace {

// The words of a line, split at runs of blanks.
class Words {
  public:
    explicit Words(std::string_view line) {
        // A definition line has some twenty words: one allocation for them.
        words_.reserve(32);
        const char* at = line.data();
        const char* const end = at + line.size();
        for (;;) {
            while (at != end && IsBlankByte(*at)) ++at;
            if (at == end) break;
            const char* const start = at;
            while (at != end && !IsBlankByte(*at)) ++at;
            words_.emplace_back(start, static_cast<std::size_t>(at - start));
        }
    }

    std::size_t Size() const { return words_.size(); }
    std::string_view operator[](std::size_t i) const { return words_[i]; }

  private:
    std::vector<std::string_view> words_;
};

// The whole word as a number, or false; a decimal must be finite.
template <typename T>
bool Parse(std::string_view word, T& value) {
    const char* end = word.data() + word.size();
    const auto [at, error] = std::from_chars(word.data(), end, value);
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    return error == std::errc() && at == end;
}

Damage DamageOf(std::int64_t figure) {
    const auto kind = static_cast<unsigned>((figure >> 8) & 3);
    return {static_cast<int>(figure & 0xFF), kind == 1   ? DamageKind::Pierce
                                             : kind == 2 ? DamageKind::Blunt
                                                         : DamageKind::Cut};
}

ItemType TypeOf(std::uint64_t flags) {
    const auto low = static_cast<std::size_t>(flags & 0xFF);
    return low < kItemTypeCount ? static_cast<ItemType>(low) : ItemType::Other;
}

constexpr std::size_t kNumbersAfterMeshes = 17;

}  // namespace

std::optional<ItemFacts> ReadItemFacts(std::string_view line) {
    const Words w(line);
    std::size_t meshes = 0;
    if (w.Size() < 4 || !Parse(w[3], meshes) || meshes > w.Size()) return std::nullopt;
    const std::size_t first = 4 + 2 * meshes;
    if (w.Size() != first + kNumbersAfterMeshes) return std::nullopt;
    for (std::size_t m = 0; m < meshes; ++m) {
        std::uint64_t bits = 0;
        if (!Parse(w[5 + 2 * m], bits)) return std::nullopt;
    }
    ItemFacts f;
    if (!Parse(w[first], f.flags) || !Parse(w[first + 1], f.capabilities) ||
        !Parse(w[first + 2], f.price) || !Parse(w[first + 3], f.modifierBits) ||
        !Parse(w[first + 4], f.weight)) {
        return std::nullopt;
    }
    std::array<std::int64_t, 12> n{};
    for (std::size_t i = 0; i < n.size(); ++i) {
        if (!Parse(w[first + 5 + i], n[i])) return std::nullopt;
    }
    f.type = TypeOf(f.flags);
    f.figures = {
        n[0],           n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9], DamageOf(n[10]),
        DamageOf(n[11])};
    return f;
}

std::optional<ModifierFacts> ReadModifierFacts(std::string_view line) {
    const Words w(line);
    ModifierFacts f;
    if (w.Size() != 4 || !Parse(w[2], f.priceFactor) || !Parse(w[3], f.rarity)) {
        return std::nullopt;
    }
    return f;
}

bool ItemGetsModifier(const std::optional<ItemFacts>& item, std::size_t modifier) {
    if (!item || modifier == 0) return true;
    return modifier < 64 && ((item->modifierBits >> modifier) & 1) != 0;
}

std::int64_t PriceWithModifier(const ItemFacts& item,
                               const std::optional<ModifierFacts>& modifier) {
    if (!modifier) return item.price;
    const double total = std::round(static_cast<double>(item.price) * modifier->priceFactor);
    // A factor of no real game's (huge, or not a number) leaves the price as it is.
    return std::isfinite(total) && std::fabs(total) < 9.0e18 ? static_cast<std::int64_t>(total)
                                                             : item.price;
}

std::string DecimalText(double value) {
    std::array<char, 64> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? std::string(text.data(), end) : std::string("0");
}

}  // namespace catalog
