#pragma once

#include <cstdint>
#include <string>

#include "platform/file_stamp.h"
#include "savefile/block_locator.h"
#include "savefile/slot_records.h"

namespace editor {

// What the window works on between its commands: the save held in memory,
// where its slot block lies, the slot tables, and the file they go back to.
struct EditorState {
    savefile::SaveImage image;
    std::int64_t anchorOffset = 0;
    savefile::SlotTables tables;
    std::string fileName;       // the save of the completed load; empty before
    platform::FileStamp stamp;  // that file as it was read
};

}  // namespace editor
