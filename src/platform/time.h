#pragma once
// The engine's clocks. Game code reads these, never the wall clock.
#include <cstdint>

namespace tessera {

/// A frame of the fixed clock (headless runs, scenarios, the sim and shots): 1/60 s.
inline constexpr double kFixedFrame = 1.0 / 60.0;

struct TimeState {
    double time = 0;               ///< scaled seconds since start; inside fixed steps, the fixed time
    float deltaTime = 0;           ///< scaled seconds of this frame; inside fixed steps, the fixed step
    float fixedDeltaTime = 0.02f;  ///< scaled seconds of one fixed step
    float timeScale = 1;           ///< 0 stops scaled waits and fixed steps
    /// Set while something covers the whole game (a video advert): scaled time stands still
    /// whatever timeScale says, and the game's own timeScale is there again when it is cleared.
    bool held = false;
    float maximumDeltaTime = 1.0f / 3.0f;  ///< a frame never covers more scaled time than this
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    double fixedTime = 0;
    uint64_t frameCount = 0;      ///< frames begun so far; the current frame's number
    uint64_t fixedStepCount = 0;  ///< fixed steps run so far
    int targetFrameRate = 60;
};

/// Read access to the running engine's clocks, for game code.
struct Time {
    static float deltaTime();
    static float time();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float unscaledTime();
    static uint64_t frameCount();
};

}  // namespace tessera
