/*
 * Keeps two folder paths in a small key=value text file in the user's configuration folder. A
 * RememberedFile reads that file once, when it is constructed, answers from memory afterwards, and
 * rewrites the whole file at each change. Failures go two ways: reading falls back to empty
 * folders, while WriteRemembered throws and the class turns a platform error into false.
 */
#include "session/remembered_folders.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "platform/environment.h"
#include "platform/error.h"
#include "platform/file_replace.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "platform/utf8.h"

namespace session {
namespace {

constexpr std::string_view kHead =
    "# The folders that inveditor remembers between runs. It writes this file anew\n"
    "# whenever it remembers one; a file it cannot read is ignored.\n";
constexpr std::string_view kGameKey = "game";
constexpr std::string_view kSaveKey = "saves";
// Two paths and the head fit many times over; anything longer is not ours.
constexpr std::size_t kLongestFile = std::size_t{64} * 1024;

// Steps over one whole sequence at a time, so control bytes are looked for only where a character
// starts. A length of 0 means that no valid sequence starts there; it has to end the loop, which
// would otherwise never advance. Empty text passes.
bool IsCleanUtf8(std::string_view text) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes[at] < 0x20 || bytes[at] == 0x7F) return false;
        std::size_t bad = 0;
        const std::size_t length = platform::Utf8SequenceAt(bytes, at, bad);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

}  // namespace

// A relative path counts as not set: "conf" with a home of "/h" gives
// "/h/.config/inveditor/remembered.conf". Slashes are added only where one is lacking.
std::optional<std::string> RememberedFilePath(const std::optional<std::string>& configHome,
                                              const std::optional<std::string>& home) {
    std::string folder;
    if (configHome && configHome->starts_with('/')) {
        folder = *configHome;
    } else if (home && home->starts_with('/')) {
        folder = *home + (home->ends_with('/') ? "" : "/") + ".config";
    } else {
        return std::nullopt;
    }
    if (!folder.ends_with('/')) folder.push_back('/');
    return folder + "inveditor/remembered.conf";
}

std::optional<std::string> UsersRememberedFile() {
#ifdef _WIN32
    return std::nullopt;
#else
    return RememberedFilePath(platform::EnvironmentValue("XDG_CONFIG_HOME"),
                              platform::EnvironmentValue("HOME"));
#endif
}

std::string RememberedText(const RememberedFolders& folders) {
    std::string text(kHead);
    auto line = [&](std::string_view key, const std::string& value) {
        // A line with an empty value would make the parser refuse the whole text, and the other
        // folder would be lost with it.
        if (value.empty()) return;
        text.append(key).append("=").append(value).append("\n");
    };
    line(kGameKey, folders.gameFolder);
    line(kSaveKey, folders.saveFolder);
    return text;
}

std::optional<RememberedFolders> ParseRemembered(std::string_view text) {
    RememberedFolders folders;
    bool seenGame = false;
    bool seenSave = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a final newline `end` is npos: the line is then all that is left, and the text
        // becomes empty, which ends the loop.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Lines ending in CR LF are accepted; left in place, the '\r' would fail as a control
        // character.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.starts_with('#')) continue;
        // Only the first '=' separates, so a path may contain more: "saves=/a=b" gives "/a=b".
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view key = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        if (!value.starts_with('/') || !IsCleanUtf8(value)) return std::nullopt;
        // An unknown key picks the flag of the save folder here, which does no harm: the next test
        // refuses the key before the flag is set.
        bool& seen = key == kGameKey ? seenGame : seenSave;
        if ((key != kGameKey && key != kSaveKey) || seen) return std::nullopt;
        seen = true;
        (key == kGameKey ? folders.gameFolder : folders.saveFolder) = std::string(value);
    }
    return folders;
}

RememberedFolders ReadRemembered(std::string_view path) {
    platform::OsError error;
    platform::InputFile file = platform::InputFile::Open(path, error);
    if (!file.IsOpen()) return {};
    std::string text;
    std::array<char, 4096> chunk;
    for (;;) {
        const std::int64_t got = file.Read(chunk.data(), chunk.size(), error);
        if (got < 0) return {};
        if (got == 0) break;
        text.append(chunk.data(), static_cast<std::size_t>(got));
        // Tested after each chunk, so an overlong file is given up at most one chunk past the
        // limit instead of being read whole.
        if (text.size() > kLongestFile) return {};
    }
    return ParseRemembered(text).value_or(RememberedFolders{});
}

void WriteRemembered(std::string_view path, const RememberedFolders& folders) {
    const std::filesystem::path folder = platform::FsPath(path).parent_path();
    std::error_code error;
    // Settings are the user's own: a folder made for them is theirs alone.
    if (std::filesystem::create_directories(folder, error)) {
        // Reached only when the folder was newly made; one that already existed keeps its
        // permissions.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    }
    // Covers both calls above: a failed creation returns false, which skips the permissions and
    // leaves its error here.
    if (error) {
        platform::ThrowCannotCreateFile(platform::FullPath(path), error.message());
    }
    const std::string text = RememberedText(folders);
    platform::ReplaceFileContents(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// `folders_` is read through `path_`, so `path_` must stay declared before it in the class.
RememberedFile::RememberedFile(std::string path)
    : path_(std::move(path)), folders_(ReadRemembered(path_)) {}

std::optional<std::string> RememberedFile::GameFolder() const {
    if (folders_.gameFolder.empty()) return std::nullopt;
    return folders_.gameFolder;
}

// The folder in memory changes even when the write fails, so this run goes on with it and the next
// write tries it again.
bool RememberedFile::RememberGameFolder(std::string folder) {
    folders_.gameFolder = std::move(folder);
    return Write();
}

bool RememberedFile::RememberSaveFolder(std::string folder) {
    folders_.saveFolder = std::move(folder);
    return Write();
}

bool RememberedFile::Write() {
    try {
        WriteRemembered(path_, folders_);
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

}  // namespace session
