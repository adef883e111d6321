#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "session/save_session.h"

namespace cli {

// The file that diff compares a save with: the one named, found as it is or
// as one of the save's backups by its bare file name, or the save's newest
// backup when none is named. Fails when the save has no backups then, or
// when the name is neither a file nor a backup of the save.
std::string DiffPartner(std::string_view savePath, const std::optional<std::string>& other);

// Prints each slot whose record differs between the two saves, as a line
// beginning with its number (the numbers where they differ, the bytes that
// no number shows where those do) or as JSON with each side's record; as
// text, nothing when none.
void PrintDifferences(const session::SaveSession& save, const session::SaveSession& other,
                      bool json, std::ostream& out);

}  // namespace cli
