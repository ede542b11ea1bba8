#pragma once
// Windows are scene objects that exist from the start under an overlay: open is active, closed is
// inactive. These helpers find them by overlay and name, the way the game names them.
#include <string_view>

namespace tessera {

class GameObject;

/// The app-wide overlay and the level screen's overlay.
inline constexpr std::string_view kCanvasGlobal = "CanvasGlobal";
inline constexpr std::string_view kCanvas = "Canvas";

/// The child `name` of the active overlay `overlay`, open or not; nullptr when either is missing.
GameObject* FindWindow(std::string_view overlay, std::string_view name);
/// Activates the window; false when it does not exist.
bool OpenWindow(std::string_view overlay, std::string_view name);
bool IsWindowOpen(std::string_view overlay, std::string_view name);
/// A window or banner by name anywhere in the scene, open or not (for tools and tests).
GameObject* FindWindowAnywhere(std::string_view name);
/// The back key was released this frame and is the game's: a video over the game keeps it, as a
/// phone's advert does, so nothing under the video closes or leaves.
bool BackKeyUp();

}  // namespace tessera
