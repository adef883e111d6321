#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "session/save_session.h"

namespace cli {

// The file that diff compares a save with: the one named (BesideSave; a bare
// name not in the save's folder is looked up in the current one), or the
// save's newest backup when none is named. Fails when the save has no
// backups then, or when the named file does not exist.
std::string DiffPartner(std::string_view savePath, const std::optional<std::string>& other);

// Prints each slot whose record differs between the two saves, as a line
// beginning with its number (the numbers where they differ, the bytes that
// no number shows where those do) or as JSON with each side's record; as
// text, nothing when none.
void PrintDifferences(const session::SaveSession& save, const session::SaveSession& other,
                      bool json, std::ostream& out);

}  // namespace cli
