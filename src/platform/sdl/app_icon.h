#pragma once
// The game's icon: one SVG in the asset folder, drawn on the window for the task bar and rendered
// at build time into the PNG sizes a desktop's icon theme asks for.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace tessera {

/// The icon's SVG file in the asset folder `assetRoot`.
std::filesystem::path AppIconFile(const std::filesystem::path& assetRoot);

/// Sides in pixels an icon may be rendered at; a request outside is a mistake, not a wish for a huge file.
constexpr int kMinIconSide = 8;
/// The largest side, past any size an icon theme asks for.
constexpr int kMaxIconSide = 1024;

/// The icon drawn `side` x `side` pixels. Null with a reason when the file cannot be read or drawn,
/// or when it is not square (an icon theme stretches nothing).
SurfacePtr RasteriseAppIcon(const std::filesystem::path& svg, int side, std::string& error);

/// Writes `<side>.png` into `dir` (made when missing) for every side. False with one sentence in
/// `error` at the first side that cannot be drawn or written.
bool WriteAppIconPngs(const std::filesystem::path& svg, const std::filesystem::path& dir,
                      const std::vector<int>& sides, std::string& error);

/// Gives `window` the icon, so the task bar and the window switcher show the game's own picture.
/// False with the reason when the icon cannot be drawn; the window then keeps the desktop's default.
bool SetWindowIcon(SDL_Window* window, const std::filesystem::path& assetRoot, std::string& error);

}  // namespace tessera
