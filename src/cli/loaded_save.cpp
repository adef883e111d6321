#include "cli/loaded_save.h"

#include "platform/file_replace.h"
#include "platform/native_file.h"

namespace cli {

LoadedSave LoadSave(const std::string& gameFolder, const std::string& savePath) {
    LoadedSave save;
    save.savePath = platform::FullPath(savePath);
    // Taken before the read: a write that slips in between shows as a change.
    save.stamp = platform::StampOf(save.savePath);
    // Loaded directly, not as the window's load does, which finds no block in
    // a missing file: a missing save fails here with the reason.
    save.image.LoadFromFile(save.savePath);
    save.anchorOffset = savefile::FindAnchorIn(save.image.Bytes());
    save.tables.Read(save.image, save.anchorOffset);
    save.catalog = catalog::LoadCatalog(gameFolder, save.savePath);
    return save;
}

void StoreSave(LoadedSave& save) {
    platform::RefuseIfChangedSince(save.savePath, save.stamp);
    save.tables.Write(save.image, save.anchorOffset);
    platform::ReplaceFileContents(save.savePath, save.image.Bytes());
    // What is on disk now is our own copy; a further save may replace it.
    save.stamp = platform::StampOf(save.savePath);
}

}  // namespace cli
