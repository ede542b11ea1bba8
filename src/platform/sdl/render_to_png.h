#pragma once
// Offscreen pictures of frames, for `tessera shot` and for tests of what the renderer draws.
#include <filesystem>
#include <string>

namespace tessera {

class DrawList;

/// Draws `frame` onto a picture of `width` x `height` pixels and saves it as a PNG file. Uses the
/// software renderer, so it needs neither a display nor a video driver. Text uses the font under
/// `assetRoot`. False with one sentence in `error` when the picture cannot be made or written.
bool RenderToPng(const DrawList& frame, int width, int height, const std::filesystem::path& file, std::string& error,
                 const std::filesystem::path& assetRoot);

}  // namespace tessera
