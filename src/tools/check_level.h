#pragma once
// `tessera check-level FILE...`: the level loader run over level files, for level designers.
#include <ostream>
#include <string>
#include <vector>

namespace tessera {

/// Loads each file with the game's own loader, each from fresh settings so that nothing carried over
/// from another file hides a fault. What the loader finds goes to `out`, as "FILE:LINE: message" for
/// a fault and "FILE:LINE: warning: message" for a likely mistake ("FILE: ..." when no one line is
/// to blame); a file that cannot be read goes to `err`. Prints nothing for clean files.
/// Returns 0 when every file loads, 1 when any does not, 2 when no file is given.
int CheckLevelFiles(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err);

}  // namespace tessera
