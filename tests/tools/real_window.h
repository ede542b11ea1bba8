#pragma once
// What the tests that open a real window share: an X server of their own, the environment SDL
// reads, and pictures of what the window shows. Kept apart from the tests, as X11's headers
// define names (None, Status) that clash with the test framework's.
#include <SDL.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessera::testing {

/// A picture in memory, 8-bit RGBA.
struct Rgba {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  ///< rows from the top
};

/// An X server of our own, with no window manager: Xvfb picks a display number nobody uses and
/// writes it on a pipe once it takes clients, so a test never guesses one or waits blindly. Its
/// screen has room for a 1920 x 1080 window, which the game fits into nine tenths of the desktop,
/// also when a portrait window centred on it grows to that size from where it stands.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// ":N", or empty with why() saying what went wrong.
    const std::string& name() const { return name_; }
    const std::string& why() const { return why_; }

private:
    void ReadDisplay(int from);

    pid_t pid_ = 0;
    std::string name_, why_;
};

/// Sets an environment variable for a test's time (or leaves it alone when given none), and puts
/// back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool changed_ = false;
    std::optional<std::string> old_;
};

/// How far apart two pictures of one size are: the mean difference of a channel, 0-255, over the
/// rows from `top` to `bottom` (fractions of the height from the top).
double MeanDifference(const Rgba& a, const Rgba& b, float top = 0, float bottom = 1);

/// A PNG file's pixels; empty when it cannot be read.
Rgba PixelsOf(const std::filesystem::path& file);

/// What the X server shows of the window: the player's view, whatever the renderer did to put it
/// there. Empty when it cannot be read.
Rgba OnScreen(SDL_Window* window);

}  // namespace tessera::testing
