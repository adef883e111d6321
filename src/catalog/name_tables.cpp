#include "catalog/name_tables.h"

#include <array>
#include <cstring>
#include <vector>

#include "catalog/trim.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "platform/utf8.h"

namespace catalog {
bool IsSafeLanguageCode(std::string_view code) {
    return code.size() <= kLongestLanguageCode &&
           code.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos &&
           code.find("..") == std::string_view::npos;
}

std::optional<std::string> ChooseNameTable(std::string_view languageCode,
                                           const std::string& primary,
                                           const std::string& fallback) {
    if (IsSafeLanguageCode(languageCode) && platform::IsRegularFile(primary)) return primary;
    if (platform::IsRegularFile(fallback)) return fallback;
    return std::nullopt;
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Decodes UTF-8 into the shown text where it stands: no sequence ever becomes
// longer, so the text never overtakes the bytes still to be read. Returns the
// text's length. A broken sequence never takes in an ASCII byte, so a text
// decodes as its lines do, one by one.
std::size_t DecodeInPlace(std::span<std::uint8_t> bytes) {
    std::size_t at = 0;
    std::size_t out = 0;
    auto copy = [&](std::size_t from, std::size_t count) {
        if (out != from) std::memmove(bytes.data() + out, bytes.data() + from, count);
        out += count;
    };
    while (at < bytes.size()) {
        // Runs of plain ASCII are copied whole.
        std::size_t run = at;
        while (run < bytes.size() && bytes[run] < 0x80) ++run;
        copy(at, run - at);
        at = run;
        if (at == bytes.size()) break;
        std::size_t bad = 0;
        // Most names are Chinese: three bytes whose lead needs no check of
        // its second byte's range beyond that of a continuation.
        const std::uint8_t lead = bytes[at];
        const bool plainThree = lead >= 0xE1 && lead <= 0xEF && lead != 0xED &&
                                at + 2 < bytes.size() && (bytes[at + 1] & 0xC0) == 0x80 &&
                                (bytes[at + 2] & 0xC0) == 0x80;
        const std::size_t length = plainThree ? 3 : platform::Utf8SequenceAt(bytes, at, bad);
        if (length) {
            copy(at, length);
            at += length;
        } else {
            bytes[out++] = '?';
            at += bad;
        }
    }
    return out;
}

std::span<std::uint8_t> BytesOf(std::string& text) {
    return {reinterpret_cast<std::uint8_t*>(text.data()), text.size()};
}

// The entries by their trimmed text, found by open addressing in one flat
// table, so that each line of the table costs a lookup or two however long
// the table is; entries of the same text are chained and named together.
// Against std::unordered_map with a transparent lookup, the join takes a
// third to a half of the time (the benchmark's name join rows): no node per
// entry, no copy of its text, a hash of eight bytes at a step.
// Only the entries are indexed: a table of any length adds nothing to it.
// Each entry's text is kept as where it stands in the entry, which a name
// appended behind it leaves in place. Positions fit in 32 bits, as a list of
// 2^32 entries would not fit in memory.
//
// At 100,000 entries the table is larger than a core's cache, and a lookup
// mostly waits for memory. Two things spare it. Half a game's lines name
// what no entry is (the plurals, "itm_axe_pl"): a bit per hash in a set
// sixteen times the entries (two bits each) turns nearly all of them away
// from the cache. And a table is mostly written in the order of the
// definitions: the entry after the last one named is tried first, from
// memory that the last one brought in.
class EntryIndex {
  public:
    explicit EntryIndex(EntryList& entries)
        : entries_(entries),
          next_(entries.size(), 0),
          keys_(entries.size()),
          flags_(entries.size(), 0) {
        std::size_t capacity = 16;
        while (capacity < 2 * entries.size()) capacity *= 2;
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        std::size_t bits = 4096;
        while (bits < 16 * entries.size()) bits *= 2;
        seen_.assign(bits / 64, 0);
        seenMask_ = bits - 1;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const std::string_view entry = entries[e];
            const std::string_view key = Trim(entry);
            keys_[e] = Key{static_cast<std::uint32_t>(key.data() - entry.data()),
                           static_cast<std::uint32_t>(key.size()), Hash(key)};
        }
        // The slots are filled in the entries' order, which is no order of
        // the slots: each waits for memory unless it was asked for a few
        // entries before.
        constexpr std::size_t kAhead = 16;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            if (e + kAhead < entries.size()) {
                __builtin_prefetch(&slots_[keys_[e + kAhead].hash & mask_], 1);
            }
            const std::uint32_t hash = keys_[e].hash;
            Slot& slot = slots_[SlotOf(KeyOf(static_cast<std::uint32_t>(e)), hash)];
            if (slot.first != 0) {
                flags_[e] |= kShared;
                flags_[slot.first - 1] |= kShared;
            }
            next_[e] = slot.first;
            slot = Slot{hash, static_cast<std::uint32_t>(e + 1)};
            for (const std::size_t bit : SeenBits(hash)) seen_[bit / 64] |= 1ull << (bit % 64);
        }
    }

    // Appends `name` to the entries whose text is `key`, unless an earlier
    // line named them.
    void Name(std::string_view key, std::string_view name) {
        const std::uint32_t hash = Hash(key);
        for (const std::size_t bit : SeenBits(hash)) {
            if ((seen_[bit / 64] & (1ull << (bit % 64))) == 0) return;
        }
        std::uint32_t first = 0;  // 1 + the position of the entry named, 0 for none
        if (guess_ < entries_.size() && keys_[guess_].hash == hash &&
            (flags_[guess_] & kShared) == 0 && KeyOf(guess_) == key) {
            first = guess_ + 1;
        } else {
            first = slots_[SlotOf(key, hash)].first;
            if (first == 0) return;
        }
        guess_ = first;
        if ((flags_[first - 1] & kNamed) != 0) return;
        for (std::uint32_t e = first; e != 0; e = next_[e - 1]) {
            entries_[e - 1].append(name);
            flags_[e - 1] |= kNamed;
        }
    }

  private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t first = 0;  // 1 + the position of an entry of this text; 0 while empty
    };
    struct Key {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
        std::uint32_t hash = 0;
    };
    // An entry's state: named, and whether another entry has its text (and
    // is named with it, through the slot's chain).
    static constexpr std::uint8_t kNamed = 1;
    static constexpr std::uint8_t kShared = 2;

    // Eight bytes at a step: a table's lines far outnumber the entries, and
    // every line is hashed once.
    static std::uint32_t Hash(std::string_view key) {
        std::uint64_t h = 0x9e3779b97f4a7c15ull ^ key.size();
        std::size_t at = 0;
        for (; at + 8 <= key.size(); at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, key.data() + at, 8);
            h = (h ^ word) * 0xbf58476d1ce4e5b9ull;
            h ^= h >> 31;
        }
        std::uint64_t tail = 0;
        if (at < key.size()) std::memcpy(&tail, key.data() + at, key.size() - at);
        h = (h ^ tail) * 0x94d049bb133111ebull;
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }

    // The two bits of the seen set that a hash sets: from its low bits, and
    // from its bits turned round, which the slots' position does not use.
    std::array<std::size_t, 2> SeenBits(std::uint32_t hash) const {
        const std::uint32_t turned = (hash >> 16) | (hash << 16);
        const std::uint32_t mixed = turned * 0x9e3779b1u;  // wraps at 32 bits
        return {hash & seenMask_, mixed & seenMask_};
    }

    std::string_view KeyOf(std::uint32_t entry) const {
        const Key& k = keys_[entry];
        return std::string_view(entries_[entry]).substr(k.start, k.length);
    }

    // The slot that holds `key`, or the empty one where it belongs.
    std::size_t SlotOf(std::string_view key, std::uint32_t hash) const {
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.first == 0 || (slot.hash == hash && KeyOf(slot.first - 1) == key)) return i;
        }
    }

    EntryList& entries_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::vector<std::uint32_t> next_;  // 1 + the next entry of the same text; 0 at the last
    std::vector<Key> keys_;
    std::vector<std::uint8_t> flags_;
    std::vector<std::uint64_t> seen_;
    std::size_t seenMask_ = 0;
    std::uint32_t guess_ = 0;  // the entry to try first: after the last one named
};

}  // namespace

std::string ShownText(std::string_view bytes) {
    std::string text(bytes);
    text.resize(DecodeInPlace(BytesOf(text)));
    return text;
}

void JoinNames(EntryList& entries, platform::LineSource& tableLines) {
    // The first line of each identifier gives its name, as a search from the
    // top of the table would find it.
    EntryIndex index(entries);
    for (std::string_view raw; tableLines.Next(raw);) {
        const std::string_view line = Trim(raw);
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos) {
            index.Name({}, line);
        } else {
            index.Name(Trim(line.substr(0, bar)), line.substr(bar + 1));
        }
    }
}

TableFileLines::TableFileLines(const std::string& path, std::size_t chunkBytes)
    : raw_(path, chunkBytes, false) {
    // The mark goes before the text is split, as it does from the whole text:
    // a file of the mark alone has no line, not one empty line.
    raw_.SkipLeading(kByteOrderMark);
}

bool TableFileLines::Next(std::string_view& line) {
    std::string_view raw;
    if (!raw_.Next(raw)) return false;
    std::size_t ascii = 0;
    while (ascii < raw.size() && static_cast<unsigned char>(raw[ascii]) < 0x80) ++ascii;
    if (ascii == raw.size()) {
        line = raw;
        return true;
    }
    decoded_.assign(raw);
    decoded_.resize(DecodeInPlace(BytesOf(decoded_)));
    line = decoded_;
    return true;
}

}  // namespace catalog
