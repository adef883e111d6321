/*
 * Looks a width up by font and text, and measures only on a miss. One memory device context, made
 * at the first miss, serves every font until Forget drops it with all the widths.
 */
#include "win32/text_widths.h"

#include "platform/native_file.h"

namespace win32 {

TextWidths::~TextWidths() { Forget(); }

int TextWidths::Width(HFONT font, const std::string& text) {
    std::unordered_map<std::string, int>& known = widths_[font];
    if (const auto found = known.find(text); found != known.end()) return found->second;
    if (!dc_) dc_ = CreateCompatibleDC(nullptr);
    // Nothing is stored, so a later call tries again.
    if (!dc_) return 0;
    if (selected_ != font) {
        HGDIOBJ before = SelectObject(dc_, font);
        // Only the context's original font is kept, for Forget to put back.
        if (!firstFont_) firstFont_ = before;
        selected_ = font;
    }
    const std::wstring wide = platform::Wide(text);
    SIZE size{};
    GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
    known.emplace(text, static_cast<int>(size.cx));
    return static_cast<int>(size.cx);
}

void TextWidths::Forget() {
    widths_.clear();
    if (dc_) {
        // A font must not be deleted while a device context holds it.
        if (firstFont_) SelectObject(dc_, firstFont_);
        DeleteDC(dc_);
    }
    dc_ = nullptr;
    selected_ = nullptr;
    firstFont_ = nullptr;
}

}  // namespace win32
