#include "platform/text_lists.h"

#include "platform/messages.h"
#include "platform/native_file.h"

namespace platform {

TextList SplitTextLines(std::string_view bytes) {
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    return SplitLines(bytes);
}

TextList SplitLines(std::string_view bytes) {
    TextList lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.emplace_back(bytes.substr(start, i - start));
        i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
    return lines;
}

void LoadTextList(std::string_view path, TextList& list) {
    ByteBuffer content;
    OsError error;
    if (!ReadWholeFile(path, content, error)) ThrowCannotOpenFile(FullPath(path), error.text);
    list = SplitTextLines(
        std::string_view(reinterpret_cast<const char*>(content.data.get()), content.size));
}

}  // namespace platform
