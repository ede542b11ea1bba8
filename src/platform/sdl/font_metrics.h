#pragma once
// The real measure of text in the game's font, for layout and for the tools that check it.
#include <filesystem>
#include <string>

namespace tessera {

/// Makes TextWidth and WrapText measure with the fonts under `assetRoot` from now on, for the rest
/// of the process. False with a reason when the font cannot be opened (the estimate stays).
bool InstallFontMetrics(const std::filesystem::path& assetRoot, std::string& error);

}  // namespace tessera
