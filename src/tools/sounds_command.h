#pragma once
// `tessera sounds --out DIR`: writes every effect and both music loops as WAV files, so they can be
// listened to and measured outside the game.
#include <ostream>
#include <string>

namespace tessera {

/// Creates `dir` when missing and writes <clipname>.wav for every clip and music track, naming
/// each file on `out`. Returns 0, or prints one sentence to `err` and returns 1 when it cannot write.
int WriteSounds(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace tessera
