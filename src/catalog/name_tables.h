#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalog/definition_lists.h"
#include "platform/text_lists.h"

namespace catalog {

// The longest language setting that is taken as a code; a longer first line
// is no language code and is read no further than one byte beyond this.
inline constexpr std::size_t kLongestLanguageCode = 4096;

// A language code names a folder under the module's "languages" folder. One
// that could reach outside it (a separator, "..", a drive colon, a NUL), or
// that is longer than kLongestLanguageCode, names no table.
bool IsSafeLanguageCode(std::string_view code);

// The table to read: the file (not a folder) at `primary` when the code is
// safe, else the file at `fallback`, else none.
std::optional<std::string> ChooseNameTable(std::string_view languageCode,
                                           const std::string& primary, const std::string& fallback);

// UTF-8 text as a table's line is shown (see TableFileLines): every
// well-formed sequence kept, each malformed or cut-short one as "?".
std::string ShownText(std::string_view bytes);

// Appends to every entry the name of the first table line whose identifier
// (the trimmed text before its first "|") equals the entry's trimmed text, so
// that "itm_axe " becomes "itm_axe 斧". A line without "|" has the empty
// identifier and the whole line as its name. Linear in entries plus lines;
// what it holds beside the entries grows with them, not with the table.
void JoinNames(EntryList& entries, platform::LineSource& tableLines);

// The lines of a table file, read a chunk at a time: a table of any size
// costs a line of memory. A byte-order mark at the start is dropped; CR LF,
// LF and CR each end a line, and the last line counts without a line end.
// Each line is UTF-8 as it is shown: every well-formed sequence (one to four
// bytes) is kept, and each malformed or cut-short sequence becomes "?". Fails with "Cannot open
// file
// ..." when it exists but cannot be opened or read.
class TableFileLines final : public platform::LineSource {
  public:
    explicit TableFileLines(const std::string& path, std::size_t chunkBytes = std::size_t{1} << 16);
    bool Next(std::string_view& line) override;

  private:
    platform::TextFileLines raw_;
    std::string decoded_;
};

}  // namespace catalog
