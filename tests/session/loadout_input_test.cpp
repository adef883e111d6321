// Loadouts as outside input: files of any size, shape and bytes are refused
// with one message that names them, and what they hold is echoed harmlessly.

#include <gtest/gtest.h>

#include "session/loadout.h"
#include "session/loadout_export.h"
#include "session/loadout_import.h"
#include "support/error_message.h"
#include "support/fixture_game.h"
#include "support/open_session.h"

namespace {

using testsupport::MessageOf;

// Pastes `slots` into a version 1 document as raw text, with no escaping, so a case can give a
// broken entry, a repeated key or no entry at all.
std::string Document(const std::string& slots) {
    return R"({"format": "inveditor-loadout", "version": 1, "module": "Demo", "slots": [)" + slots +
           "]}";
}

// Each text fails at a different stage: in the JSON parser, in a check of the document's
// structure, or in a check of a value. All of them must end in the same frame of file name, reason
// and "nothing was changed".
TEST(LoadoutInput, HostileFilesAreRefusedInOneMessageNamingThem) {
    const struct {
        const char* what;
        std::string text;
        std::string reason;
    } cases[] = {
        {"a number beyond a double", Document(R"({"slot": 1e309, "item": null})"),
         "it is not JSON (number overflow parsing '1e309')"},
        {"two slot lists",
         R"({"format": "inveditor-loadout", "version": 1, "module": "Demo", "slots": [], "slots": [{"slot": 1, "item": null}]})",
         "it gives the key \"slots\" twice in one object"},
        {"a key twice in a slot", Document(R"({"slot": 1, "item": "itm_axe", "item": null})"),
         "it gives the key \"item\" twice in one object"},
        {"nesting without end", std::string(100000, '[') + std::string(100000, ']'),
         "its lists and objects nest deeper than 32"},
        {"cut short", "{\"format\": \"inv", "it is not JSON (parse error at line 1, column 16"},
        {"a format with a terminal's escapes", R"({"format": "\u001b[31m\u009bx", "version": 1})",
         R"(its format is "\u001b[31m\xC2\x9Bx", not "inveditor-loadout")"},
        {"a format that is not UTF-8", "{\"format\": \"\xff\", \"version\": 1}",
         "it is not JSON (parse error at line 1, column 13: syntax error while parsing value - "
         "invalid string: ill-formed UTF-8 byte; last read: '\"\\xFF'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = MessageOf([&] { session::ReadLoadout(c.text, "kit.json"); });
        EXPECT_EQ(
            message.rfind("\"kit.json\" is not a loadout that this editor reads: " + c.reason, 0),
            0u)
            << message;
        EXPECT_TRUE(message.ends_with("; nothing was changed")) << message;
        EXPECT_EQ(message.find('\x1b'), std::string::npos);
        EXPECT_EQ(message.find('\xff'), std::string::npos);
    }
}

TEST(LoadoutInput, AFileLargerThanAnyLoadoutIsRefusedUnread) {
    // 1 << 20 is 1048576 bytes. The blanks alone fill that, so the document's own text puts the
    // file over the limit; trailing blanks are valid JSON, which leaves the size as the only
    // ground for refusal.
    constexpr std::size_t kLimit = std::size_t{1} << 20;
    testsupport::TempDir dir;
    std::string big = Document("");
    big.append(kLimit, ' ');
    const std::string path = dir.Write("big.json", big);
    EXPECT_EQ(MessageOf([&] { session::LoadLoadoutFile(path); }),
              "\"" + path + "\" is not a loadout that this editor reads: it is larger than " +
                  std::to_string(kLimit) +
                  " bytes, far more than any loadout; nothing was changed");
    // The same path accepts a small file, so the refusal above comes from the size. Slot 2 is at
    // index 1, as `slots` counts from 0.
    const std::string fine = dir.Write("fine.json", Document(R"({"slot": 2, "item": null})"));
    EXPECT_TRUE(session::LoadLoadoutFile(fine).slots[1].has_value());
}

// An identifier that the module's lists do not hold is named in the refusal
// with its control characters escaped.
TEST(LoadoutInput, AnIdentifierIsEchoedWithItsControlCharactersEscaped) {
    testsupport::TempDir dir;
    session::SaveSession s = testsupport::OpenFixture(testsupport::WriteFixtureGame(dir));
    session::Loadout loadout;
    // The identifier is in no list, so the import must refuse it and quote it. The escape byte
    // 0x1B has to come out as the four characters `\x1B`.
    loadout.slots[0] = session::LoadoutSlot{"itm_\x1b[31mred", "imod_plain"};
    const std::string message = MessageOf([&] { session::ImportLoadout(s, loadout); });
    EXPECT_NE(message.find("itm_\\x1B[31mred"), std::string::npos) << message;
    EXPECT_EQ(message.find('\x1b'), std::string::npos);
}

// A game file in another encoding gives identifiers that are not UTF-8: the
// loadout holds their bytes, and reads back to the same ones.
TEST(LoadoutInput, AnIdentifierThatIsNotUtf8RoundTrips) {
    testsupport::TempDir dir;
    testsupport::FixtureContents contents;
    // 0xB8 is a UTF-8 continuation byte with no lead byte before it, so this identifier cannot
    // stand in a JSON string as it is.
    contents.items = {{"itm_no_item", "无"}, {"itm_\xb8\xab", "斧"}};
    contents.records = {{1, 0, 0, 0, 0, 0, 0, 1}};
    const auto paths = testsupport::WriteFixtureGame(dir, contents);
    session::SaveSession s = testsupport::OpenFixture(paths);
    const std::string text =
        session::LoadoutText(session::ExportLoadout(s, session::UnnamedSlots::Refuse));
    // The identifier is written as an object holding its bytes in hex: 69746d5f is "itm_", and
    // b8ab are the two bytes after it.
    EXPECT_NE(text.find(R"({"hex":"69746d5fb8ab"})"), std::string::npos) << text;
    const session::Loadout read = session::ReadLoadout(text, "kit.json");
    ASSERT_TRUE(read.slots[0].has_value());
    EXPECT_EQ(read.slots[0]->item, "itm_\xb8\xab");
    // Slot 1 already holds item 1, so it is set to 0 first; otherwise the last check would pass
    // even if the import did nothing.
    s.SetNumbers(1, {0, 0});
    session::ImportLoadout(s, read);
    EXPECT_EQ(s.Slot(1).item, 1);
}

}  // namespace
