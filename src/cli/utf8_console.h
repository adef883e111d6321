#pragma once

namespace cli {

// While it lives, the standard output and error pass UTF-8 bytes through as
// they are, the same on every system: on Windows a console shows them as
// UTF-8 and line ends stay "\n". The console's code page is given back at
// the end.
class Utf8Console {
  public:
    Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;
#ifdef _WIN32
    ~Utf8Console();

  private:
    unsigned previousCodePage_ = 0;
#else
    // Elsewhere the streams pass bytes through already: nothing to give back.
    ~Utf8Console() = default;
#endif
};

}  // namespace cli
