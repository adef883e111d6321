#pragma once

#include <string>

namespace testsupport {

// The system's own text for each failure that tests provoke, as the platform
// layer reports it: messages end with it, and it differs by system (and by
// the language of a Windows system).
std::string MissingFileText();    // the file does not exist
std::string MissingFolderText();  // a folder on the path does not exist
std::string AccessDeniedText();   // the file may not be written
std::string FolderAsFileText();   // the name is a folder
#ifdef _WIN32
std::string HeldFileText();  // another program holds the file open
#endif

}  // namespace testsupport
