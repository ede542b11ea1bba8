#pragma once
// A browser tab gives a program no loop of its own: the browser calls it once a display refresh
// (and not at all while the tab is hidden), so each call runs one frame of the game.
#include <memory>

namespace tessera {

class Engine;

/// Hands the game to the browser's frame callbacks and does not return; the engine lives as long
/// as the page. The page's testing hooks (page_hooks.cpp) ask this engine.
[[noreturn]] void RunInBrowser(std::unique_ptr<Engine> engine);

/// The engine the page runs; null before RunInBrowser.
Engine* PageEngine();

}  // namespace tessera
