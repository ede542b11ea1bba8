#pragma once
// The developer's board dump: F2 writes the colours of the board to "levelstate.txt" in the data
// folder (never beside the game's own files, which may be read-only or shared), F3 reads it back.
// A dump holds one entry per cell of the board it was made on: -1 for no cell, the piece's colour,
// or 0 for a cell without a piece.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

struct LevelDebugger {
    static constexpr std::string_view kFileName = "levelstate.txt";

    /// The entries as one line, each followed by one blank.
    static std::string Format(const std::vector<int>& entries);
    /// Reads a dump for a board of `cellCount` cells, `maxCols` wide: entry k of line i is cell
    /// i * maxCols + k. False, with one sentence in `error`, when an entry is not a whole number,
    /// lies beyond the board, comes twice, or a cell is left without one.
    static bool Parse(std::string_view text, int maxCols, int cellCount, std::vector<int>& out, std::string& error);

    /// Where the dump lives; empty when the game keeps no data folder.
    static std::filesystem::path File();
    static bool SaveMap(const std::vector<int>& entries, std::string& error);
    static bool LoadMap(int maxCols, int cellCount, std::vector<int>& out, std::string& error);
};

}  // namespace tessera
