#include "session/loadout.h"

#include "platform/echoed_text.h"
#include "platform/messages.h"
#include "session/json_input.h"

namespace session {
namespace {

using Json = InputJson;

constexpr std::string_view kFormat = "inveditor-loadout";
constexpr int kVersion = 2;
constexpr int kVersionWithoutRecords = 1;

constexpr const char* kHexKey = "hex";

// An identifier as the file holds it: a text, or for one that is not UTF-8
// (a game file in another encoding), its bytes in hex, {"hex": "..."}, which
// no text of JSON can hold and which reads back as the same bytes.
Json IdentifierOrNull(const std::optional<std::string>& id) {
    if (!id) return Json();
    if (IsUtf8(*id)) return Json(*id);
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : *id) {
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return Json{{kHexKey, hex}};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of {"hex": "..."}, or none when it is not of that form.
std::optional<std::string> BytesOfHex(const Json& value) {
    if (!value.is_object() || value.size() != 1 || !value.contains(kHexKey) ||
        !value[kHexKey].is_string()) {
        return std::nullopt;
    }
    const std::string& hex = value[kHexKey].get_ref<const std::string&>();
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// A slot's record from its 16 hex digits; none when it is not of that form.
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

    // The reference points into `object`, so the parsed document must outlive it.
    const Json& Member(const Json& object, const char* name) const {
        const auto it = object.find(name);
        if (it == object.end()) WrongType(name, "given");
        return *it;
    }

    // A text, or none for null.
    std::optional<std::string> Identifier(const Json& object, const char* name) const {
        const auto it = object.find(name);
        if (it == object.end() || it->is_null()) return std::nullopt;
        if (it->is_string()) return it->get<std::string>();
        if (auto bytes = BytesOfHex(*it)) return bytes;
        WrongType(name, "a text or null");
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
    // A view and not a copy: the text it names must outlive the reader.
    std::string_view source_;
};

}  // namespace

std::string Dumped(const Json& value) {
    // Indent -1 keeps the value on one line. Bytes that are not valid UTF-8 become the replacement
    // character, where the default handler would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A value of the file as a refusal shows it: short, and with nothing in it
// that a terminal would act on.
std::string Echoed(const Json& value) {
    std::string text = Dumped(value);
    if (text.size() > 80) text = text.substr(0, 77) + "...";
    return platform::EscapedControls(text);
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
    const Json doc = ParseJsonInput(text, [&](std::string_view reason) { r.Refuse(reason); });
    if (!doc.is_object()) r.Refuse(platform::msg::kLoadoutNotAnObject);
    const Json& format = r.Member(doc, "format");
    if (format != kFormat) r.Refuse(platform::msg::kLoadoutFormat, Echoed(format));
    const Json& version = r.Member(doc, "version");
    if (version != kVersion && version != kVersionWithoutRecords) {
        r.Refuse(platform::msg::kLoadoutVersion, Echoed(version));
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
    const Reader r(path);
    const std::string text = ReadJsonInputFile(path, kLongestJsonInput,
                                               [&](std::string_view reason) { r.Refuse(reason); });
    return ReadLoadout(text, path);
}

}  // namespace session
