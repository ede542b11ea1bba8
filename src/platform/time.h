#pragma once
// The engine's clocks. Game code reads these, never the wall clock.
#include <cstdint>

namespace tessera {

/// A frame of the fixed clock (headless runs, scenarios, the sim and shots): 1/60 s.
inline constexpr double kFixedFrame = 1.0 / 60.0;

/// Every clock of a run, advanced by the engine only, so a headless run replays exactly.
struct TimeState {
    double time = 0;               ///< scaled seconds since start; inside fixed steps, the fixed time
    float deltaTime = 0;           ///< scaled seconds of this frame; inside fixed steps, the fixed step
    float fixedDeltaTime = 0.02f;  ///< scaled seconds of one fixed step
    float timeScale = 1;           ///< 0 stops scaled waits and fixed steps
    /// Set while something covers the whole game (a video advert): scaled time stands still
    /// whatever timeScale says, and the game's own timeScale is there again when it is cleared.
    bool held = false;
    float maximumDeltaTime = 1.0f / 3.0f;  ///< a frame never covers more scaled time than this
    /// Seconds of frame clock since start, whatever the time scale: for what runs during a pause.
    double unscaledTime = 0;
    /// Seconds of frame clock this frame, whatever the time scale.
    float unscaledDeltaTime = 0;
    /// Scaled seconds of the fixed steps run so far.
    double fixedTime = 0;
    uint64_t frameCount = 0;      ///< frames begun so far; the current frame's number
    uint64_t fixedStepCount = 0;  ///< fixed steps run so far
    /// Frames a second the back end holds the window to when the display does not pace it.
    int targetFrameRate = 60;
};

/// Read access to the running engine's clocks, for game code.
struct Time {
    /// Scaled seconds of this frame; inside fixed steps, the fixed step.
    static float deltaTime();
    /// Scaled seconds since start; what scaled waits and timers count in.
    static float time();
    /// Scaled seconds of one fixed step.
    static float fixedDeltaTime();
    /// How fast scaled time runs: 1 normal, 0 paused.
    static float timeScale();
    /// Sets the time scale, 0 or more: 0 pauses the game while menus run on unscaled time.
    static void SetTimeScale(float scale);
    /// Seconds since start whatever the time scale, for menus and adverts during a pause.
    static float unscaledTime();
    /// The current frame's number.
    static uint64_t frameCount();
};

}  // namespace tessera
