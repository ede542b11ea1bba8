#pragma once
// The guard every file the game writes on someone's say-so needs (a picture, a sound, a board dump):
// only a regular file is written over, or a new one made. Opening a FIFO for writing waits for a
// reader that may never come, and a device takes or refuses the bytes without keeping them.
#include <filesystem>
#include <string>
#include <string_view>

namespace tessera {

/// Why `path` cannot take a file the game writes, to follow "it": "is a folder" or "is not a regular
/// file (a FIFO, a device or a socket)". Empty when `path` is a regular file or names nothing yet.
std::string OutputFileProblem(const std::filesystem::path& path);

/// The file a whole write of `path` goes into first (see WriteFileWhole).
std::filesystem::path PartFileOf(const std::filesystem::path& path);

/// Writes `bytes` as the file `path`: into its part file beside it, then moved over it, so a reader,
/// or a game stopped meanwhile, finds the old file or the new one and never half of one. Empty when
/// written; else why not, to follow "it", and no part file is left.
std::string WriteFileWhole(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tessera
