/*
 * The constructor saves the console's code page for the destructor to put back; the streams'
 * binary mode stays.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <initializer_list>

#include "cli/utf8_console.h"
#include "platform/windows_api.h"

namespace cli {

Utf8Console::Utf8Console() : previousCodePage_(GetConsoleOutputCP()) {
    if (previousCodePage_ != 0) SetConsoleOutputCP(CP_UTF8);
    for (std::FILE* stream : {stdout, stderr}) {
        if (_fileno(stream) >= 0) _setmode(_fileno(stream), _O_BINARY);
    }
}

Utf8Console::~Utf8Console() {
    // Flushed first, so that buffered UTF-8 is not shown under the old code page.
    std::fflush(stdout);
    std::fflush(stderr);
    if (previousCodePage_ != 0) SetConsoleOutputCP(previousCodePage_);
}

}  // namespace cli
