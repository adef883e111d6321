#include "support/system_texts.h"

#include <cerrno>

#include "platform/native_file.h"

namespace testsupport {
namespace {

std::string TextOf(int code) { return platform::OsErrorOf(code).text; }

}  // namespace

#ifdef _WIN32
// The codes of the system: 2 file not found, 3 path not found, 5 access
// denied (a folder opened as a file too), 32 sharing violation.
std::string MissingFileText() { return TextOf(2); }
std::string MissingFolderText() { return TextOf(3); }
std::string AccessDeniedText() { return TextOf(5); }
std::string FolderAsFileText() { return TextOf(5); }
std::string HeldFileText() { return TextOf(32); }
#else
std::string MissingFileText() { return TextOf(ENOENT); }
std::string MissingFolderText() { return TextOf(ENOENT); }
std::string AccessDeniedText() { return TextOf(EACCES); }
std::string FolderAsFileText() { return TextOf(EISDIR); }
#endif

}  // namespace testsupport
