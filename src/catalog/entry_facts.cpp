#include "catalog/entry_facts.h"

#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "catalog/trim.h"

namespace catalog {
namespace {

// The words of a line, split at runs of blanks, taken one after another: a
// number is read where it stands, in the one pass over the line.
class Words {
  public:
    explicit Words(std::string_view line) : at_(line.data()), end_(line.data() + line.size()) {}

    // Passes over `count` words; false when the line has fewer left.
    bool Skip(std::size_t count) {
        for (; count > 0; --count) {
            SkipBlanks();
            if (at_ == end_) return false;
            while (at_ != end_ && !IsBlankByte(*at_)) ++at_;
        }
        return true;
    }

    // The next word as a number, or false when there is no next word or it is
    // not wholly a number (a decimal must be finite).
    template <typename T>
    bool Number(T& value) {
        SkipBlanks();
        const auto [after, error] = std::from_chars(at_, end_, value);
        if (error != std::errc() || after == at_ || (after != end_ && !IsBlankByte(*after))) {
            return false;
        }
        at_ = after;
        if constexpr (std::is_floating_point_v<T>) return std::isfinite(value);
        return true;
    }

    // True when no word is left.
    bool AtEnd() {
        SkipBlanks();
        return at_ == end_;
    }

  private:
    void SkipBlanks() {
        while (at_ != end_ && IsBlankByte(*at_)) ++at_;
    }

    const char* at_;
    const char* end_;
};

// The low eight bits are the amount and the next two the kind: 542 is 2 * 256 + 30, so 30 Blunt.
// Kinds 0 and 3 both give Cut.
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
    // The identifier and two names, the count of meshes, each mesh's name and
    // bits, and then exactly the numbers that follow them.
    Words w(line);
    std::size_t meshes = 0;
    if (!w.Skip(3) || !w.Number(meshes)) return std::nullopt;
    for (std::size_t m = 0; m < meshes; ++m) {
        std::uint64_t bits = 0;
        if (!w.Skip(1) || !w.Number(bits)) return std::nullopt;
    }
    ItemFacts f;
    if (!w.Number(f.flags) || !w.Number(f.capabilities) || !w.Number(f.price) ||
        !w.Number(f.modifierBits) || !w.Number(f.weight)) {
        return std::nullopt;
    }
    std::array<std::int64_t, kNumbersAfterMeshes - 5> n{};
    for (std::int64_t& number : n) {
        if (!w.Number(number)) return std::nullopt;
    }
    if (!w.AtEnd()) return std::nullopt;
    f.type = TypeOf(f.flags);
    f.figures = {
        n[0],           n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9], DamageOf(n[10]),
        DamageOf(n[11])};
    return f;
}

std::optional<ModifierFacts> ReadModifierFacts(std::string_view line) {
    Words w(line);
    ModifierFacts f;
    if (!w.Skip(2) || !w.Number(f.priceFactor) || !w.Number(f.rarity) || !w.AtEnd()) {
        return std::nullopt;
    }
    return f;
}

bool ItemGetsModifier(const std::optional<ItemFacts>& item, std::size_t modifier) {
    if (!item || modifier == 0) return true;
    // Shifting by 64 or more is undefined, so the range is tested first. Bits of 5 allow modifier
    // 2 but not 1.
    return modifier < 64 && ((item->modifierBits >> modifier) & 1) != 0;
}

std::int64_t PriceWithModifier(const ItemFacts& item,
                               const std::optional<ModifierFacts>& modifier) {
    if (!modifier) return item.price;
    // Halves round away from zero: 45 at factor 0.5 gives 23. The limit below stays under the
    // 64-bit maximum, so the cast is defined.
    const double total = std::round(static_cast<double>(item.price) * modifier->priceFactor);
    // A factor of no real game's (huge, or not a number) leaves the price as it is.
    return std::isfinite(total) && std::fabs(total) < 9.0e18 ? static_cast<std::int64_t>(total)
                                                             : item.price;
}

std::string DecimalText(double value) {
    std::array<char, 64> text{};
    // Without a precision this writes the shortest text that reads back as the same double,
    // whatever the locale.
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? std::string(text.data(), end) : std::string("0");
}

}  // namespace catalog
