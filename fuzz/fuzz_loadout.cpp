// The loadout reader on any bytes.
//
// Input: the loadout file's text. Properties:
// - a refusal is the one message of a file that is no loadout: it names the
//   file, says that nothing was changed, and holds no control character and
//   no byte that is not UTF-8 (whatever the file held);
// - no other exception escapes (a parser's own, a bad_alloc on a deep file);
// - a loadout read is written back as a text that reads as the same loadout.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/echoed_text.h"
#include "session/loadout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    session::Loadout loadout;
    const std::string refusal =
        fuzzsupport::ErrorOf([&] { loadout = session::ReadLoadout(text, "kit.json"); });
    if (!refusal.empty()) {
        FUZZ_CHECK(refusal.starts_with("\"kit.json\" is not a loadout that this editor reads: "),
                   refusal);
        FUZZ_CHECK(refusal.ends_with("; nothing was changed"), refusal);
        FUZZ_CHECK(platform::EscapedControls(refusal) == refusal,
                   "the refusal echoes a control character: " + refusal);
        return 0;
    }
    const std::string written = session::LoadoutText(loadout);
    session::Loadout again;
    const std::string rereading =
        fuzzsupport::ErrorOf([&] { again = session::ReadLoadout(written, "again.json"); });
    FUZZ_CHECK(rereading.empty(), "the written loadout is refused: " + rereading);
    FUZZ_CHECK(again.module == loadout.module, "the module changed");
    FUZZ_CHECK(again.slots == loadout.slots, "the slots changed");
    return 0;
}
