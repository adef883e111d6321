#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

using TextList = std::vector<std::string>;

// Splits text into lines: CR LF, a lone LF and a lone CR each end a line, and
// a line end at the very end adds no empty line.
TextList SplitLines(std::string_view text);

// Splits bytes into lines as a list loads a text file: CR LF, a lone LF and a
// lone CR each end a line (so LF CR is two line ends), a line end at the very
// end adds no empty line, and the text ends at the first NUL byte. The bytes
// are kept as they are.
TextList SplitTextLines(std::string_view bytes);

// Loads a text file into a list by the rules above. A file that cannot be
// opened fails with "Cannot open file ..." and `list` is left as it was.
void LoadTextList(std::string_view path, TextList& list);

}  // namespace platform
