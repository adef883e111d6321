#pragma once

#include <cstdint>
#include <string>

#include "catalog/catalog.h"
#include "platform/file_stamp.h"
#include "savefile/block_locator.h"
#include "savefile/slot_records.h"

namespace cli {

// A save file read as the editor's load reads it: the whole image, its slot
// block and tables, and the game's lists for its module.
struct LoadedSave {
    std::string savePath;       // full path
    platform::FileStamp stamp;  // the file as it was read
    savefile::SaveImage image;
    std::int64_t anchorOffset = 0;
    savefile::SlotTables tables;
    catalog::Catalog catalog;
};

LoadedSave LoadSave(const std::string& gameFolder, const std::string& savePath);

// Writes the tables into the image and the image over the save file; refuses
// when another program wrote the file since it was read.
void StoreSave(LoadedSave& save);

}  // namespace cli
