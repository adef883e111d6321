/*
 * Reads a JSON file in chunks up to a limit and parses it under rules stricter than the parser's
 * own. Both functions report bad input through the caller's refuse function, which has to throw:
 * the code after a refusal counts on not being reached. A file that cannot be opened or read fails
 * with the system's error instead.
 */
#include "session/json_input.h"

#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include "platform/echoed_text.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "platform/utf8.h"

namespace session {
namespace {

// Thrown from the parser's callback to stop at once; carries the reason.
struct Stop {
    // Not derived from the parser's exception class, so the two handlers in ParseJsonInput stay
    // apart and this reason is passed on without the "not JSON" wording.
    std::string reason;
};

// The parser's text without its "[json.exception.parse_error.101] " code.
std::string WithoutCode(const char* what) {
    std::string text(what);
    if (text.starts_with("[json.exception.")) {
        // The code ends at the first "] ", and both characters go with it. A text without that
        // ending is kept whole.
        const std::size_t end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

}  // namespace

std::string ReadJsonInputFile(std::string_view path, std::size_t limit, const RefuseInput& refuse) {
    const std::string full = platform::FullPath(path);
    platform::OsError error;
    platform::InputFile file = platform::InputFile::Open(path, error);
    if (!file.IsOpen()) platform::ThrowCannotOpenFile(full, error.text);
    std::string text;
    char buffer[16384];
    for (;;) {
        const std::int64_t got = file.Read(buffer, sizeof buffer, error);
        if (got < 0) platform::ThrowCannotOpenFile(full, error.text);
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        // Checked after each chunk, so the text outgrows the limit by at most one buffer of 16384
        // bytes. A file of exactly the limit passes.
        if (text.size() > limit) {
            refuse(platform::FormatMessage(platform::msg::kLoadoutTooLarge, std::to_string(limit)));
        }
    }
    return text;
}

InputJson ParseJsonInput(std::string_view text, const RefuseInput& refuse) {
    // Works as a stack: an object's start pushes a set and its end pops it, so the same key may
    // appear in an outer and an inner object. Lists push nothing.
    std::vector<std::set<std::string>> keys;  // of each object being read
    const InputJson::parser_callback_t check = [&](int depth, nlohmann::json::parse_event_t event,
                                                   InputJson& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start || event == Event::array_start) {
            // The outermost object or list has depth 0, so 32 levels (depths 0 to 31) pass and the
            // 33rd is refused.
            if (depth >= kDeepestJsonInput) {
                throw Stop{platform::FormatMessage(platform::msg::kLoadoutTooDeep,
                                                   std::to_string(kDeepestJsonInput))};
            }
            if (event == Event::object_start) keys.emplace_back();
        } else if (event == Event::object_end) {
            keys.pop_back();
        } else if (event == Event::key && !keys.empty()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            if (!keys.back().insert(key).second) {
                throw Stop{platform::FormatMessage(
                    platform::msg::kLoadoutKeyTwice,
                    InputJson(key).dump(-1, ' ', false, InputJson::error_handler_t::replace))};
            }
        }
        // True keeps the value; false would silently drop it from the document.
        return true;
    };
    try {
        return InputJson::parse(text, check);
    } catch (const Stop& stop) {
        refuse(stop.reason);
    } catch (const nlohmann::json::exception& e) {
        // The parser quotes what it last read, which may be any bytes.
        refuse(platform::FormatMessage(platform::msg::kLoadoutNotJson,
                                       platform::EscapedControls(WithoutCode(e.what()))));
    }
    return InputJson();  // not reached: refuse never returns
}

bool IsUtf8(std::string_view text) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t bad = 0;
        const std::size_t length = platform::Utf8SequenceAt(bytes, at, bad);
        // A length of 0 marks a malformed sequence. Returning here also keeps the loop from
        // standing still, as the position would not advance.
        if (length == 0) return false;
        at += length;
    }
    return true;
}

}  // namespace session
