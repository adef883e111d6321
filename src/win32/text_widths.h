#pragma once

#include <string>
#include <unordered_map>

#include "platform/windows_api.h"

namespace win32 {

// The widths of texts in the window's fonts, measured once each: a list's
// sideways extent asks for the same widest entries at every filter
// keystroke, and each measuring is a call into the system's font engine.
// Measured in a memory device context of the screen's kind, which needs no
// window and no round trip to Wine's server for a visible region.
class TextWidths {
  public:
    TextWidths() = default;
    ~TextWidths();
    TextWidths(const TextWidths&) = delete;
    TextWidths& operator=(const TextWidths&) = delete;

    // The width in pixels of a UTF-8 text in `font`.
    int Width(HFONT font, const std::string& text);
    // The fonts were made anew (another DPI): nothing measured holds.
    void Forget();

  private:
    HDC dc_ = nullptr;
    HFONT selected_ = nullptr;
    HGDIOBJ firstFont_ = nullptr;
    std::unordered_map<HFONT, std::unordered_map<std::string, int>> widths_;
};

}  // namespace win32
