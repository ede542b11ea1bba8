#pragma once
// `tessera check-level FILE...`: the level loader run over level files, for level designers.
#include <ostream>
#include <string>
#include <vector>

#include "board/level_file.h"

namespace tessera {

/// One level file read and loaded with the game's own loader, from fresh settings.
struct LevelFileCheck {
    bool read = false;    ///< false when the file could not be read (the reason went to `err`)
    bool loaded = false;  ///< read and playable
    std::string text;
    LevelSettings settings;
    LevelLoadReport report;
};

/// Reads `path` and loads it as the game would; a file that cannot be read is named on `err`.
LevelFileCheck CheckLevelFile(const std::string& path, std::ostream& err);

/// What a check found, in file order, as "FILE:LINE: message" for the fault that stopped the load
/// (last) and, with `warnings`, "FILE:LINE: warning: message" for each likely mistake ("FILE: ..."
/// when no one line is to blame).
void PrintLevelFindings(const std::string& path, const LevelLoadReport& report, bool warnings, std::ostream& out);

/// Checks each file, each from fresh settings so that nothing carried over from another file hides a
/// fault. Its findings, warnings too, go to `out`; a file that cannot be read goes to `err`. Prints
/// nothing for clean files.
/// Returns 0 when every file loads, 1 when any does not, 2 when no file is given.
int CheckLevelFiles(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err);

}  // namespace tessera
