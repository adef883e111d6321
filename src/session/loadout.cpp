#include "session/loadout.h"

#include <nlohmann/json.hpp>

#include "platform/memory_stream.h"
#include "platform/messages.h"

namespace session {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kFormat = "inveditor-loadout";
constexpr int kVersion = 2;
constexpr int kVersionWithoutRecords = 1;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<savefile::SlotRecord> RecordOf(std::string_view hex) {
    savefile::SlotRecord record{};
    if (hex.size() != 2 * record.size()) return std::nullopt;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const int high = HexDigit(hex[2 * i]);
        const int low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        record[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return record;
}

Json IdentifierOrNull(const std::optional<std::string>& id) { return id ? Json(*id) : Json(); }

// Reads a loadout's JSON; every refusal names the file and the reason.
class Reader {
  public:
    explicit Reader(std::string_view source) : source_(source) {}

    [[noreturn]] void Refuse(std::string_view reason) const {
        throw platform::NotALoadout(source_, reason);
    }
    [[noreturn]] void Refuse(std::string_view pattern, std::string_view value) const {
        Refuse(platform::FormatMessage(pattern, value));
    }

    const Json& Member(const Json& object, const char* name) const {
        const auto it = object.find(name);
        if (it == object.end()) WrongType(name, "given");
        return *it;
    }

    // A text, or none for null.
    std::optional<std::string> Identifier(const Json& object, const char* name) const {
        const auto it = object.find(name);
        if (it == object.end() || it->is_null()) return std::nullopt;
        if (!it->is_string()) WrongType(name, "a text or null");
        return it->get<std::string>();
    }

    // A slot's record, or none when it gives none.
    std::optional<savefile::SlotRecord> Record(const Json& object) const {
        const auto it = object.find("record");
        if (it == object.end() || it->is_null()) return std::nullopt;
        const auto record = it->is_string() ? RecordOf(it->get<std::string>()) : std::nullopt;
        if (!record) WrongType("record", "16 hex digits or null");
        return record;
    }

    [[noreturn]] void WrongType(const char* name, std::string_view type) const {
        Refuse(platform::FormatMessage(platform::msg::kLoadoutField, {name, type}));
    }

  private:
    std::string_view source_;
};

}  // namespace

std::string Dumped(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string LoadoutText(const Loadout& loadout) {
    const Json head = {{"format", kFormat},
                       {"version", kVersion},
                       {"module", loadout.module},
                       {"slots", Json::array()}};
    // One slot a line, so that a player who reads or changes the file by
    // hand finds each slot on its own line.
    std::string text = Dumped(head);
    text.resize(text.size() - 2);  // up to the empty list's "]}"
    const char* separator = "\n";
    for (int slot = 1; slot <= savefile::kSlotCount; ++slot) {
        const auto& s = loadout.slots[slot - 1];
        if (!s) continue;
        Json entry = {{"slot", slot},
                      {"item", IdentifierOrNull(s->item)},
                      {"modifier", IdentifierOrNull(s->modifier)}};
        if (s->record) entry["record"] = savefile::RecordHex(*s->record);
        text.append(separator).append(Dumped(entry));
        separator = ",\n";
    }
    return text + "\n]}\n";
}

Loadout ReadLoadout(std::string_view text, std::string_view source) {
    const Reader r(source);
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        r.Refuse(platform::msg::kLoadoutNotJson, e.what());
    }
    if (!doc.is_object()) r.Refuse(platform::msg::kLoadoutNotAnObject);
    const Json& format = r.Member(doc, "format");
    if (format != kFormat) r.Refuse(platform::msg::kLoadoutFormat, format.dump());
    const Json& version = r.Member(doc, "version");
    if (version != kVersion && version != kVersionWithoutRecords) {
        r.Refuse(platform::msg::kLoadoutVersion, version.dump());
    }
    const bool records = version == kVersion;
    Loadout loadout;
    const Json& module = r.Member(doc, "module");
    if (!module.is_string()) r.WrongType("module", "a text");
    loadout.module = module.get<std::string>();
    const Json& slots = r.Member(doc, "slots");
    if (!slots.is_array()) r.WrongType("slots", "a list");
    for (const Json& entry : slots) {
        if (!entry.is_object()) r.WrongType("slot entry", "an object");
        const Json& number = r.Member(entry, "slot");
        if (!number.is_number_integer()) r.WrongType("slot", "a whole number");
        const std::int64_t slot = number.get<std::int64_t>();
        if (slot < 1 || slot > savefile::kSlotCount) {
            r.Refuse(platform::msg::kLoadoutSlotOutside, std::to_string(slot));
        }
        auto& held = loadout.slots[static_cast<std::size_t>(slot - 1)];
        if (held) r.Refuse(platform::msg::kLoadoutSlotTwice, std::to_string(slot));
        held = LoadoutSlot{r.Identifier(entry, "item"), r.Identifier(entry, "modifier"),
                           records ? r.Record(entry) : std::nullopt};
    }
    return loadout;
}

Loadout LoadLoadoutFile(std::string_view path) {
    platform::MemoryStream bytes;
    bytes.LoadFromFile(path);
    const auto b = bytes.Bytes();
    return ReadLoadout(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), path);
}

}  // namespace session
