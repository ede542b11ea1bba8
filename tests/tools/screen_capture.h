#pragma once
// Pictures of what a real window shows, for the tests that open one. Apart from the tests
// themselves, as X11's headers define names (None, Status) that clash with the test framework's.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace tessera::testing {

/// A picture in memory, 8-bit RGBA.
struct Rgba {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  ///< rows from the top
};

/// What the X server shows of the window: the player's view, whatever the renderer did to put it
/// there. Empty when it cannot be read.
Rgba OnScreen(SDL_Window* window);

}  // namespace tessera::testing
