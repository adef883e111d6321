/*
 * Hands the name back as a copy; the folder is unused.
 */
#include "platform/name_case.h"

namespace platform {

std::string NameIgnoringCase(std::string_view /*folder*/, std::string_view name) {
    return std::string(name);
}

}  // namespace platform
