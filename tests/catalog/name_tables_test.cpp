#include "catalog/name_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace {

using catalog::EntryList;

// The lines of a table file read in chunks of `chunk` bytes.
platform::TextList FileLines(const std::string& path, std::size_t chunk) {
    catalog::TableFileLines file(path, chunk);
    platform::TextList lines;
    for (std::string_view line; file.Next(line);) lines.emplace_back(line);
    return lines;
}

// The entries with the names of a table file of these bytes.
EntryList Joined(EntryList entries, const std::string& tableBytes) {
    testsupport::TempDir dir;
    catalog::TableFileLines lines(dir.Write("item_kinds.csv", tableBytes));
    catalog::JoinNames(entries, lines);
    return entries;
}

constexpr std::size_t kChunks[] = {1, 2, 5, 65536};

TEST(TableFileLines, KeepsWellFormedTextAndMarksEachBrokenSequence) {
    struct Case {
        const char* name;
        std::string bytes;
        platform::TextList lines;
    };
    const Case cases[] = {
        {"ascii", "A|Axe", {"A|Axe"}},
        {"bom dropped",
         "\xEF\xBB\xBF"
         "A|斧",
         {"A|斧"}},
        {"bom only at the start", "A\xEF\xBB\xBF", {"A\xEF\xBB\xBF"}},
        // The mark goes before the text is split: alone it leaves no line.
        {"bom alone", "\xEF\xBB\xBF", {}},
        {"bom then a line end", "\xEF\xBB\xBF\r\n", {""}},
        {"bom then a lone cr", "\xEF\xBB\xBF\r", {""}},
        {"bom then a partial line",
         "\xEF\xBB\xBF"
         "A|",
         {"A|"}},
        {"bom then a cut-short sequence", "\xEF\xBB\xBF\xE6\x96", {"?"}},
        {"bom cut short", "\xEF\xBB", {"?"}},
        {"bom cut short then a line", "\xEF\xBB\nA", {"?", "A"}},
        {"two boms", "\xEF\xBB\xBF\xEF\xBB\xBF", {"\xEF\xBB\xBF"}},
        {"four bytes kept", "A|\xF0\x9F\x98\x80", {"A|\xF0\x9F\x98\x80"}},
        {"stray continuation",
         "A\x80"
         "B",
         {"A?B"}},
        {"invalid byte",
         "A\xFF"
         "B",
         {"A?B"}},
        {"cut short at the end", "A\xE6\x96", {"A?"}},
        {"cut short before ascii",
         "\xE6\x96"
         "B",
         {"?B"}},
        {"overlong",
         "\xC0\xAF"
         "B",
         {"??B"}},
        {"surrogate", "\xED\xA0\x80", {"???"}},
        {"above the last character", "\xF4\x90\x80\x80", {"????"}},
        {"first character ? kept", "?A", {"?A"}},
        {"bom on a later line kept",
         "A\r\n\xEF\xBB\xBF"
         "B\xE6\x96\r\n",
         {"A",
          "\xEF\xBB\xBF"
          "B?"}},
        {"line ends", "a\r\nb\nc\rd\n\re", {"a", "b", "c", "d", "", "e"}},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        // In chunks of any size, a sequence or a line end at a chunk's edge.
        const std::string path = dir.Write("table.csv", c.bytes);
        for (const std::size_t chunk : kChunks) {
            EXPECT_EQ(FileLines(path, chunk), c.lines) << c.name << ", chunks of " << chunk;
        }
    }
}

// Every shape of an ordinary table gives the same names: with or without a
// byte-order mark, CR LF or LF, a short line, a missing plural line, no line
// end after the last line.
TEST(JoinNames, FindsTheNamesWhateverTheTablesShape) {
    const EntryList entries = {"A ", "B ", "C ", "D "};
    const EntryList expected = {"A Axe", "B Bow", "C Cut", "D "};
    const char* tables[] = {
        "\357\273\277A|Axe\r\nAp|Axes\r\nB|Bow\r\nBp|Bows\r\nC|Cut\r\nCp|Cuts\r\n",
        "A|Axe\r\nAp|Axes\r\nB|Bow\r\nBp|Bows\r\nC|Cut\r\nCp|Cuts\r\n",
        "A|Axe\nAp|Axes\nB|Bow\nBp|Bows\nC|Cut\nCp|Cuts\n",
        "A|Axe\r\nAp|Axes\r\nxy\r\nB|Bow\r\nBp|Bows\r\nC|Cut\r\n",
        "A|Axe\r\nB|Bow\r\nBp|Bows\r\n\r\nC|Cut",
        "A|Axe\rB|Bow\rC|Cut",
        "  A |Axe  \r\nB|Bow\r\nC|Cut\r\n",
    };
    testsupport::TempDir dir;
    for (const char* table : tables) {
        const std::string path = dir.Write("item_kinds.csv", table);
        for (const std::size_t chunk : kChunks) {
            EntryList fromFile = entries;
            catalog::TableFileLines lines(path, chunk);
            catalog::JoinNames(fromFile, lines);
            EXPECT_EQ(fromFile, expected) << table << ", chunks of " << chunk;
        }
    }
}

TEST(JoinNames, TheFirstLineOfAnIdentifierWinsAndBrokenBytesStayLocal) {
    EXPECT_EQ(Joined({"A ", "B "},
                     "A|first\r\nA|second\r\nB|\xFF"
                     "Bow\r\n"),
              (EntryList{"A first", "B ?Bow"}));
    // An entry of a definition line without a space is empty; it takes the
    // first line that has no identifier.
    EXPECT_EQ(Joined({"", "A "}, "A|Axe\r\nplain line\r\n|x\r\n"),
              (EntryList{"plain line", "A Axe"}));
    // An identifier defined twice gets its name at each of its positions.
    EXPECT_EQ(Joined({"A ", "B ", " A", "A "}, "A|first\r\nA|second\r\n"),
              (EntryList{"A first", "B ", " Afirst", "A first"}));
    // The plural line never names the singular entry.
    EXPECT_EQ(Joined({"itm_axe "}, "itm_axe_pl|斧们\r\nitm_axe|斧\r\n"), EntryList{"itm_axe 斧"});
}

// A table of thousands of lines gives what a search from the top of the
// table gives: in the entries' order with a plural after each line (as the
// game writes it), scrambled, most identifiers on several lines, some
// entries on none, and identifiers that stand at several positions.
TEST(JoinNames, ALargeTableGivesTheNamesOfASearchFromTheTop) {
    EntryList entries;
    for (int k = 0; k < 1700; ++k) entries.push_back("k" + std::to_string(k) + " ");
    // Defined twice: at the start and in the middle of a run in order.
    for (const int k : {0, 3, 850, 851, 1699}) entries.push_back("k" + std::to_string(k) + " ");
    std::swap(entries[5], entries[1700]);

    struct Shape {
        const char* name;
        std::vector<std::string> lines;
    };
    std::vector<Shape> shapes(3);
    shapes[0].name = "in order, with plurals";
    shapes[1].name = "scrambled, identifiers repeated";
    shapes[2].name = "in order, then again in another order";
    for (int k = 0; k < 1650; ++k) {
        const std::string id = "k" + std::to_string(k);
        shapes[0].lines.push_back(id + "|n" + std::to_string(k));
        shapes[0].lines.push_back(id + "_pl|p" + std::to_string(k));
        shapes[2].lines.push_back(id + "|first" + std::to_string(k));
    }
    for (int i = 0; i < 5000; ++i) {
        const std::string line = "k" + std::to_string(i * 7919 % 1500) + "|n" + std::to_string(i);
        shapes[1].lines.push_back(line);
        shapes[2].lines.push_back(line);
    }

    testsupport::TempDir dir;
    for (const Shape& shape : shapes) {
        EntryList expected;
        std::string table;
        for (const std::string& line : shape.lines) table += line + "\r\n";
        for (const std::string& entry : entries) {
            const std::string id = entry.substr(0, entry.size() - 1);
            std::string name;
            for (const std::string& line : shape.lines) {
                if (line.substr(0, line.find('|')) == id) {
                    name = line.substr(line.find('|') + 1);
                    break;
                }
            }
            expected.push_back(entry + name);
        }
        EntryList joined = entries;
        catalog::TableFileLines file(dir.Write("item_kinds.csv", table));
        catalog::JoinNames(joined, file);
        EXPECT_EQ(joined, expected) << shape.name;
    }
}

TEST(ChooseNameTable, FallsBackToTheFallbackTableForMissingFoldersAndUnsafeCodes) {
    testsupport::TempDir dir;
    const std::string primary = dir.Write("languages/en/item_kinds.csv", "A|Axe");
    const std::string fallback = dir.Write("languages/cns/item_kinds.csv", "A|斧");
    std::filesystem::create_directories(dir / "languages/folder/item_kinds.csv");
    dir.Write("outside/item_kinds.csv", "A|evil");

    EXPECT_EQ(catalog::ChooseNameTable("en", primary, fallback), primary);
    EXPECT_EQ(catalog::ChooseNameTable("de", dir / "languages/de/item_kinds.csv", fallback),
              fallback);
    EXPECT_EQ(catalog::ChooseNameTable("folder", dir / "languages/folder/item_kinds.csv", fallback),
              fallback);
    const std::string unsafe[] = {"../../outside", "..", "a/b", "a\\b", "C:", {"en\0x", 4}};
    for (const std::string& code : unsafe) {
        const std::string reached = dir / "outside/item_kinds.csv";
        EXPECT_EQ(catalog::ChooseNameTable(code, reached, fallback), fallback) << code;
    }
    EXPECT_EQ(catalog::ChooseNameTable("en", dir / "none/a.csv", dir / "none/b.csv"), std::nullopt);
    EXPECT_TRUE(catalog::IsSafeLanguageCode(""));
    EXPECT_TRUE(catalog::IsSafeLanguageCode(" en"));
}

}  // namespace
