#pragma once

// The window program's start, the same for both windows: the game's folder
// it opens with, the folders it remembers between runs, and what it does
// first once the window shows.

#include <optional>
#include <string>

#include "form/editor_form.h"
#include "form/window_arguments.h"
#include "session/remembered_folders.h"

namespace form {

class WindowStart {
  public:
    // `rememberedFile` is where the window keeps its folders between runs;
    // none where it remembers nothing (on Windows the editor lives in the
    // game's folder). The game's folder is then found by the first way that
    // gives one: --game, INVEDITOR_GAME, the program's own folder, the
    // remembered folder.
    WindowStart(WindowArguments arguments, std::optional<std::string> rememberedFile);
    WindowStart(const WindowStart&) = delete;
    WindowStart& operator=(const WindowStart&) = delete;

    // The game's folder; none when no way gave one.
    const std::optional<std::string>& GameFolder() const noexcept { return gameFolder_; }
    // For the form to keep what the player chooses; none without a file.
    session::RememberedFile* Remembered() noexcept { return remembered_ ? &*remembered_ : nullptr; }

    // Once the window is shown: loads the save named on the command line, or
    // asks for the game's folder when none was found.
    void Begin(EditorForm& form) const { form.Start(arguments_.save); }

  private:
    WindowArguments arguments_;
    std::optional<session::RememberedFile> remembered_;
    std::optional<std::string> gameFolder_;
};

}  // namespace form
