#pragma once
// The guard every file the game writes on someone's say-so needs (a picture, a sound, a board dump):
// only a regular file is written over, or a new one made. Opening a FIFO for writing waits for a
// reader that may never come, and a device takes or refuses the bytes without keeping them.
#include <filesystem>
#include <string>

namespace tessera {

/// Why `path` cannot take a file the game writes, to follow "it": "is a folder" or "is not a regular
/// file (a FIFO, a device or a socket)". Empty when `path` is a regular file or names nothing yet.
std::string OutputFileProblem(const std::filesystem::path& path);

}  // namespace tessera
