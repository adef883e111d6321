#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

// What tells whether a file was written since it was read: which file it is
// (device and inode; volume and file index on Windows), its size, and its
// modification and change times at the finest grain the file system keeps.
// A new file put under the name changes the identity; a write into the file
// changes the change time, which no program can set back.
//
// The times move in ticks, though: a few milliseconds on Linux and Windows,
// whole seconds on some file systems (two on FAT). A write within the tick of
// the last one before the read leaves them all as they were. So a file
// stamped within a tick of its last write (allowing 100 ms, or 3 s where the
// times show whole seconds) is "recent", and its stamp also carries a hash of
// the bytes as read; the replacement then compares bytes. A file last written
// earlier needs none: any later write gets later times. (A network file
// system whose clock runs more than that behind ours would defeat this; its
// times are the server's.)
struct FileStamp {
    bool exists = false;
    std::uint64_t volume = 0;
    std::uint64_t fileId = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds here, 100 ns ticks on Windows
    std::int64_t changed = 0;
    bool recent = false;  // written within a tick of the stamp
    std::optional<std::uint64_t> bytesHash;

    // The file's identity, size and times; the bytes are compared only by
    // the calls below, which read the file.
    friend bool operator==(const FileStamp& a, const FileStamp& b) {
        return a.exists == b.exists && a.volume == b.volume && a.fileId == b.fileId &&
               a.size == b.size && a.modified == b.modified && a.changed == b.changed;
    }
};

// Taken before the file is read: a write that slips in between shows as a
// change, never the other way round.
FileStamp StampOf(std::string_view path);

// Completes a stamp taken before the read with the bytes that the read gave,
// where the file is too recent for its times to tell a later write (nothing
// otherwise).
void AddBytesAsRead(FileStamp& stamp, std::span<const std::uint8_t> bytesAsRead);

// Adds the hash of the bytes as read whatever the times say: for a caller that
// will also take a file whose times moved but whose bytes did not (a mode
// changed, a backup made as a hard link) for the one it read.
void AddBytesHash(FileStamp& stamp, std::span<const std::uint8_t> bytesAsRead);

// True when the file exists and is no longer the one stamped `whenRead`: its
// size differs, or its identity or times do and its bytes are not those
// hashed in the stamp (equal bytes are no change, whatever moved the times).
// A file that is gone is no change: our copy is then the only one left.
bool ChangedSince(std::string_view path, const FileStamp& whenRead);

}  // namespace platform
