#pragma once
// Reading a whole file that came from outside the game (a profile, a level, a scenario, a saved
// board) with the two guards every such read needs: only a regular file is read, so a FIFO cannot
// hang the game and a device cannot feed it for ever, and never more than a cap that no real file
// of that kind comes near.
#include <cstddef>
#include <filesystem>
#include <string>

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

/// Reads the regular file `path` whole, if it holds at most `maxBytes` bytes.
FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace tessera
