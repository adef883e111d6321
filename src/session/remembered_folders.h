#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace session {

// What the window remembers between runs (on Linux only): the game folder
// chosen in it and the folder of the last save opened, where the load's
// dialog starts. Empty where nothing is remembered.
struct RememberedFolders {
    std::string gameFolder;
    std::string saveFolder;
    friend bool operator==(const RememberedFolders&, const RememberedFolders&) = default;
};

// The file that keeps them: "inveditor/remembered.conf" in `configHome`
// (XDG_CONFIG_HOME) when that is an absolute path, else in "$HOME/.config";
// nothing when neither is known.
std::optional<std::string> RememberedFilePath(const std::optional<std::string>& configHome,
                                              const std::optional<std::string>& home);

// The file's text, and back. A text that is not of exactly this form (a
// line that is neither blank, a comment nor game=/... or saves=/..., a key
// twice, a byte that is not UTF-8 or a control character) gives nothing:
// the file is taken as empty and written anew at the next change.
std::string RememberedText(const RememberedFolders& folders);
std::optional<RememberedFolders> ParseRemembered(std::string_view text);

// The file of the user who runs the program, found from the environment;
// none on Windows, where the editor lives in the game's folder and keeps no
// settings.
std::optional<std::string> UsersRememberedFile();

// Reads the file; one that is missing, unreadable, longer than a file of
// this kind can be, or malformed gives empty folders.
RememberedFolders ReadRemembered(std::string_view path);

// Writes the file whole, making its folder first: a new file beside it, put
// in its place in one step, so that a reader finds the old text or the new,
// never a part. Fails with the message of what could not be made or written;
// the old file is then left as it was.
void WriteRemembered(std::string_view path, const RememberedFolders& folders);

// The remembered folders of one run of the window, kept in their file.
class RememberedFile {
  public:
    explicit RememberedFile(std::string path);

    const RememberedFolders& Folders() const noexcept { return folders_; }
    // The remembered game folder; none when there is none.
    std::optional<std::string> GameFolder() const;

    // Remembers a folder and writes the file anew. Remembering only spares
    // the player a question at the next start, so a file that cannot be
    // written is no failure of what the player does: false then.
    bool RememberGameFolder(std::string folder);
    bool RememberSaveFolder(std::string folder);

  private:
    bool Write();

    std::string path_;
    RememberedFolders folders_;
};

}  // namespace session
