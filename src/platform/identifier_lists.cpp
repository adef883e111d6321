/*
 * Keeps beside each save a short history of the item and modifier lists it was written with.
 * RecordListsWritten stores each list in a file named by the hash of its text, then rewrites the
 * save's record, in which one line per write names the backup and the two hashes. RecordedLists
 * goes the other way, from a record line through the hashes to the list files, while
 * LastWrittenWith compares hashes and opens no list file. Readers take whatever is missing, too
 * long or malformed as not noted.
 */
#include "platform/identifier_lists.h"

#include <filesystem>
#include <span>
#include <tuple>

#include "platform/file_replace.h"
#include "platform/name_hash.h"
#include "platform/native_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRecordHead = "inveditor-lists 1";
// The two list heads differ, so an item list and a modifier list with the same identifiers still
// get different hashes and files.
constexpr std::string_view kItemsHead = "inveditor-identifiers items";
constexpr std::string_view kModifiersHead = "inveditor-identifiers modifiers";
// Not empty, because ReadRecord passes over a line whose backup field is empty.
constexpr std::string_view kNoBackup = "-";
constexpr std::size_t kWritesNoted = 32;
// Far more than a record of ours or a list of any module: not one, so none.
constexpr std::uintmax_t kLongestRecord = std::uintmax_t{64} * 1024;
constexpr std::uintmax_t kLongestList = std::uintmax_t{16} * 1024 * 1024;

// One line of the record: the three fields in this order, with a tab between them.
struct NotedWrite {
    std::string backup;  // the backup's file name, or kNoBackup
    std::string items;   // the list files' hashes
    std::string modifiers;
};

// The exact text that is both stored and hashed, so a change to its form changes every list's
// hash. The identifiers "a" and "b" give the head, "a" and "b", each ended by a newline; an empty
// list gives the head line alone.
std::string ListText(std::string_view head, const std::vector<std::string>& identifiers) {
    std::string text(head);
    text += '\n';
    for (const std::string& id : identifiers) text.append(id).push_back('\n');
    return text;
}

fs::path FolderOf(std::string_view savePath) { return FsPath(savePath).parent_path(); }

std::string ListFileName(const std::string& hash) { return ".ive-list-" + hash; }

// A file of ours, read whole if it is a regular file (never through a link)
// no longer than `longest`; none otherwise.
std::optional<std::string> ReadOurs(const fs::path& path, std::uintmax_t longest) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link is refused here even when it leads to a
    // regular file.
    if (fs::symlink_status(path, ec).type() != fs::file_type::regular || ec) return std::nullopt;
    if (fs::file_size(path, ec) > longest || ec) return std::nullopt;
    OsError error;
    InputFile file = InputFile::Open(Utf8Of(path), error);
    if (!file.IsOpen()) return std::nullopt;
    std::string text;
    char chunk[8192];
    for (std::int64_t got; (got = file.Read(chunk, sizeof chunk, error)) != 0;) {
        // The length is checked again because the file may have grown since its size was asked. A
        // failed read gives none rather than the part read so far.
        if (got < 0 || text.size() + static_cast<std::size_t>(got) > longest) return std::nullopt;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

void WriteOurs(const fs::path& path, const std::string& text, SaveLockHeld held) {
    const std::string name = Utf8Of(path);
    // Asked before the replacement, since afterwards the file is there in either case; only a new
    // file gets marked hidden.
    const bool isNew = !IsRegularFile(name);
    ReplaceSteps steps;
    steps.lockHeld = held == SaveLockHeld::Yes;
    ReplaceFileContents(
        name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), steps);
    if (isNew) MarkHidden(name);
}

// The lines are views into `text`, which must outlive them. A newline ends a line rather than
// starting another: "a\n\nb\n" gives "a", "" and "b", with no empty line at the end.
std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// The record's writes, oldest first; a line that cannot be read is passed over.
std::vector<NotedWrite> ReadRecord(std::string_view savePath) {
    std::vector<NotedWrite> writes;
    const auto text = ReadOurs(FsPath(ListsRecordOf(savePath)), kLongestRecord);
    if (!text) return writes;
    const std::vector<std::string_view> lines = LinesOf(*text);
    // A record with another head counts as empty, just as a missing one does.
    if (lines.empty() || lines.front() != kRecordHead) return writes;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t a = line.find('\t');
        // Without a first tab there is no second either, so the one check below covers both.
        const std::size_t b = a == std::string_view::npos ? a : line.find('\t', a + 1);
        if (b == std::string_view::npos) continue;
        NotedWrite w{std::string(line.substr(0, a)), std::string(line.substr(a + 1, b - a - 1)),
                     std::string(line.substr(b + 1))};
        // The hashes become parts of file names, so only 16 lowercase hex digits pass, and the
        // backup must be a bare name without a folder. A third tab would end up in `modifiers` and
        // fail its length check. A line refused here is also gone from the record after the next
        // write, which is built from what this function returns.
        if (w.backup.empty() || w.backup.find_first_of("/\\") != std::string::npos ||
            w.items.size() != 16 || !detail::IsLowerHex(w.items) || w.modifiers.size() != 16 ||
            !detail::IsLowerHex(w.modifiers)) {
            continue;
        }
        writes.push_back(std::move(w));
    }
    return writes;
}

std::optional<std::vector<std::string>> ReadList(const fs::path& folder, const std::string& hash,
                                                 std::string_view head) {
    const auto text = ReadOurs(folder / FsPath(ListFileName(hash)), kLongestList);
    // The name is the hash of the content, so a file altered or cut short no longer matches and is
    // not used.
    if (!text || detail::NameHashHex16(*text) != hash) return std::nullopt;
    std::vector<std::string_view> lines = LinesOf(*text);
    if (lines.empty() || lines.front() != head) return std::nullopt;
    // A head with nothing after it is a valid empty list, not a missing one.
    return std::vector<std::string>(lines.begin() + 1, lines.end());
}

}  // namespace

// For a save "a.sav" this gives ".a.sav.ive-lists" in the same folder.
std::string ListsRecordOf(std::string_view savePath) {
    const fs::path save = FsPath(savePath);
    std::string name(".");
    name.append(Utf8Of(save.filename())).append(".ive-lists");
    return Utf8Of(save.parent_path() / FsPath(name));
}

void RecordListsWritten(std::string_view savePath, const IdentifierLists& lists,
                        const std::optional<std::string>& backupPath, SaveLockHeld held) noexcept {
    try {
        const fs::path folder = FolderOf(savePath);
        NotedWrite noted;
        // Only the file name is noted, so the entry still matches when the folder has been moved
        // or is reached by another path.
        noted.backup = backupPath ? Utf8Of(FsPath(*backupPath).filename()) : kNoBackup;
        // The tuples hold pointers into `noted`, so one loop writes both list files and fills in
        // both hashes.
        for (const auto& [head, identifiers, hash] :
             {std::tuple{kItemsHead, &lists.items, &noted.items},
              std::tuple{kModifiersHead, &lists.modifiers, &noted.modifiers}}) {
            const std::string text = ListText(head, *identifiers);
            *hash = detail::NameHashHex16(text);
            // Named by its content: one that is there holds this list (a
            // reader checks that it does).
            const fs::path file = folder / FsPath(ListFileName(*hash));
            std::error_code ec;
            if (fs::symlink_status(file, ec).type() != fs::file_type::regular) {
                WriteOurs(file, text, held);
            }
        }
        std::vector<NotedWrite> writes = ReadRecord(savePath);
        writes.push_back(noted);
        if (writes.size() > kWritesNoted) {
            // Drops the oldest: with 33 writes, end - 32 is begin + 1, and one entry goes. The
            // list files it named stay, as other entries or other saves may share them.
            writes.erase(writes.begin(), writes.end() - static_cast<std::ptrdiff_t>(kWritesNoted));
        }
        std::string text(kRecordHead);
        text += '\n';
        for (const NotedWrite& w : writes) {
            text += w.backup + '\t' + w.items + '\t' + w.modifiers + '\n';
        }
        // The record comes last: if writing a list file throws, the old record stands and no entry
        // names a list that was not stored.
        WriteOurs(FsPath(ListsRecordOf(savePath)), text, held);
    } catch (...) {
        // Noting the lists only spares the player keeping them by hand.
    }
}

std::optional<IdentifierLists> RecordedLists(std::string_view savePath,
                                             const std::optional<std::string>& backupPath) {
    const std::vector<NotedWrite> writes = ReadRecord(savePath);
    const std::string wanted = backupPath ? Utf8Of(FsPath(*backupPath).filename()) : std::string();
    // Newest first, so where a backup name occurs twice the later write counts. Without a backup
    // the first entry looked at decides.
    for (auto w = writes.rbegin(); w != writes.rend(); ++w) {
        if (backupPath && w->backup != wanted) continue;
        const fs::path folder = FolderOf(savePath);
        auto items = ReadList(folder, w->items, kItemsHead);
        auto modifiers = ReadList(folder, w->modifiers, kModifiersHead);
        // No falling back to an older write: its lists may put other identifiers at the same
        // numbers.
        if (!items || !modifiers) return std::nullopt;
        return IdentifierLists{std::move(*items), std::move(*modifiers)};
    }
    return std::nullopt;
}

std::optional<bool> LastWrittenWith(std::string_view savePath, const IdentifierLists& lists) {
    // The reference is good for as long as it is needed, since the function is called before this
    // returns, if at all.
    return LastWrittenWith(savePath, [&lists] { return lists; });
}

std::optional<bool> LastWrittenWith(std::string_view savePath,
                                    const std::function<IdentifierLists()>& made) {
    const std::vector<NotedWrite> writes = ReadRecord(savePath);
    if (writes.empty()) return std::nullopt;
    const IdentifierLists lists = made();
    // Equal hashes stand for equal lists, order included, as the text hashed follows the list
    // order.
    return detail::NameHashHex16(ListText(kItemsHead, lists.items)) == writes.back().items &&
           detail::NameHashHex16(ListText(kModifiersHead, lists.modifiers)) ==
               writes.back().modifiers;
}

}  // namespace platform
