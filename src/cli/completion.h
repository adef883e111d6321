#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// The hidden "complete" command that the shells' completions ask: `words`
// are the command line's words after the program's name, the last being the
// one under the cursor (empty for a new word). Prints what that word may be:
// a first line "words", "files EXT..." (the shell offers files of those
// extensions, and folders) or "folders", then for "words" one candidate a
// line, each the whole word, with a tab and a description where there is
// one. Item and modifier identifiers come from the save's module, when the
// line names a save and its game folder can be found. Never fails.
void Complete(const std::vector<std::string>& words, const std::string& executablePath,
              std::ostream& out);

}  // namespace cli
