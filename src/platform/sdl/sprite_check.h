#pragma once
// The start-up check of the sprite set: the game refuses to start with a broken sprite rather than
// draw garbage or nothing where a piece should be.
#include <filesystem>
#include <string>
#include <vector>

namespace tessera {

class SpriteLibrary;

/// Reads every sprite in `folder` into `library` and rasterises each once, small, on a few threads:
/// it needs no window, so it can run while one opens. Every file that is not a well-formed SVG with
/// a size, cannot be rasterised or draws nothing at all adds one line to `errors` that starts with
/// its path; the lines come in the same order on every run.
void LoadCheckedSprites(const std::filesystem::path& folder, SpriteLibrary& library, std::vector<std::string>& errors);

}  // namespace tessera
