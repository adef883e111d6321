#include "catalog/name_tables.h"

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

std::string DecodeTableText(std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) at = 3;
    std::string text;
    text.reserve(bytes.size() - at);
    while (at < bytes.size()) {
        // Runs of plain ASCII are copied whole.
        std::size_t run = at;
        while (run < bytes.size() && bytes[run] < 0x80) ++run;
        text.append(reinterpret_cast<const char*>(bytes.data()) + at, run - at);
        at = run;
        if (at == bytes.size()) break;
        std::size_t bad = 0;
        const std::size_t length = platform::Utf8SequenceAt(bytes, at, bad);
        if (length) {
            text.append(reinterpret_cast<const char*>(bytes.data()) + at, length);
            at += length;
        } else {
            text.push_back('?');
            at += bad;
        }
    }
    return text;
}

platform::TextList SplitTableLines(std::string_view text) { return platform::SplitLines(text); }

namespace {

// The first line of each identifier, found by open addressing in one flat
// table: a lookup costs a cache miss or two however long the name table is,
// and building it allocates nothing per line. Line numbers fit in 32 bits, as
// a list of 2^32 lines would not fit in memory.
class FirstLineIndex {
  public:
    explicit FirstLineIndex(const platform::TextList& lines) {
        std::size_t capacity = 16;
        while (capacity < 2 * lines.size()) capacity *= 2;
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        keys_.reserve(lines.size());
        names_.reserve(lines.size());
        for (const std::string& raw : lines) {
            const std::string_view line = Trim(raw);
            const std::size_t bar = line.find('|');
            const bool hasBar = bar != std::string_view::npos;
            const std::string_view key = hasBar ? Trim(line.substr(0, bar)) : std::string_view();
            const std::uint32_t hash = Hash(key);
            Slot& slot = slots_[SlotOf(key, hash)];
            if (slot.line != 0) continue;  // an earlier line holds this identifier
            keys_.push_back(key);
            names_.push_back(hasBar ? line.substr(bar + 1) : line);
            slot = Slot{hash, static_cast<std::uint32_t>(keys_.size())};
        }
    }

    // The name of the first line whose identifier is `key`, or nothing.
    const std::string_view* Find(std::string_view key) const {
        const Slot& slot = slots_[SlotOf(key, Hash(key))];
        return slot.line == 0 ? nullptr : &names_[slot.line - 1];
    }

  private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t line = 0;  // 1 + the position in keys_; 0 while empty
    };

    static std::uint32_t Hash(std::string_view key) {
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (const char c : key) h = (h ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ull;
        h ^= h >> 29;
        h *= 0xbf58476d1ce4e5b9ull;
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }

    // The slot that holds `key`, or the empty one where it belongs.
    std::size_t SlotOf(std::string_view key, std::uint32_t hash) const {
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.line == 0 || (slot.hash == hash && keys_[slot.line - 1] == key)) return i;
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::vector<std::string_view> keys_;
    std::vector<std::string_view> names_;
};

}  // namespace

void JoinNames(EntryList& entries, const platform::TextList& tableLines) {
    // The first line of each identifier gives its name, as a search from the
    // top of the table would find it.
    const FirstLineIndex index(tableLines);
    for (std::string& entry : entries) {
        if (const std::string_view* name = index.Find(Trim(entry))) entry.append(*name);
    }
}

platform::TextList ReadNameTable(const std::string& path) {
    platform::ByteBuffer bytes;
    platform::OsError error;
    if (!platform::ReadWholeFile(path, bytes, error)) {
        platform::ThrowCannotOpenFile(platform::FullPath(path), error.text);
    }
    return SplitTableLines(DecodeTableText({bytes.data.get(), bytes.size}));
}

}  // namespace catalog
