#pragma once
// Reading a whole file that came from outside the game (a profile, a level, a scenario, a saved
// board) with the two guards every such read needs: only a regular file is read, so a FIFO cannot
// hang the game and a device cannot feed it for ever, and never more than a cap that no real file
// of that kind comes near.
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>

namespace tessera {

/// A whole file read from outside, or why it was not, so each caller words its own message.
struct FileRead {
    /// Read; missing (often no fault: a first run); or refused or failed, as `problem` says.
    enum class Status { Read, Missing, Failed };
    /// How the read went.
    Status status = Status::Failed;
    std::string bytes;  ///< the whole file, when read
    /// Why the file was not read, to follow "it": "does not exist", "is a folder", "is not a regular
    /// file", "is larger than 65536 bytes", "cannot be opened (Permission denied)".
    std::string problem;

    /// The bytes are the whole file.
    bool ok() const { return status == Status::Read; }
};

/// A file from outside opened for reading under the same guards, for a reader that takes only the
/// parts it needs (a font's tables) rather than the whole file.
struct FileOpen {
    /// Read when the file is open; missing or refused as for a read. Only an open file has a descriptor.
    FileRead::Status status = FileRead::Status::Failed;
    int fd = -1;  ///< closed with this object unless released
    std::size_t size = 0;  ///< the file's size when it was opened
    /// Why the file was not opened, as FileRead words it.
    std::string problem;

    FileOpen() = default;
    FileOpen(const FileOpen&) = delete;
    FileOpen& operator=(const FileOpen&) = delete;
    FileOpen(FileOpen&& other) noexcept
        : status(other.status), fd(other.Release()), size(other.size), problem(std::move(other.problem)) {}
    ~FileOpen();
    /// The descriptor is open.
    bool ok() const { return status == FileRead::Status::Read; }
    /// Hands the descriptor to the caller, who closes it from now on.
    int Release();
};

/// Opens the regular file `path`, if it holds at most `maxBytes` bytes.
FileOpen OpenRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

/// Reads the regular file `path` whole, if it holds at most `maxBytes` bytes.
FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);
/// The same into `file`, whose bytes keep the room an earlier read made: a reader of many files
/// (every sprite at start-up) reads each into the room of the one before.
void ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, FileRead& file);

}  // namespace tessera
