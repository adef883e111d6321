/*
 * Finds the spelling a name has on disk: the exact one is tried first, and the folder is scanned
 * only when that fails.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "platform/name_case.h"

namespace platform {

std::string NameIgnoringCase(std::string_view folder, std::string_view name) {
    const std::string folderPath = folder.empty() ? std::string("./") : std::string(folder);
    const std::string spelled = folderPath + std::string(name);
    struct stat info {};
    // lstat does not follow links, so a dangling link of this spelling counts as an entry.
    if (::lstat(spelled.c_str(), &info) == 0) return std::string(name);

    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folderPath.c_str()), &::closedir);
    if (!dir) return std::string(name);
    std::string found;
    bool any = false;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view candidate = entry->d_name;
        // readdir promises no order, so the smallest match is kept: of "A.txt" and "a.txt",
        // "A.TXT" gives "A.txt".
        if (SameNameIgnoringCase(candidate, name) && (!any || candidate < found)) {
            found = candidate;
            any = true;
        }
    }
    return any ? found : std::string(name);
}

}  // namespace platform
