#pragma once
// The life countdown: refills lives over real time, also across app restarts, and shows the time
// left to the next life on its label ("   Full" when lives are full).
#include <chrono>
#include <string>

#include "platform/behaviour.h"

namespace tessera {

class Text;

class LIFESAddCounter : public Behaviour {
public:
    Text* text = nullptr;
    /// Seconds to restore one life, from the profile's settings.
    float TotalTimeForRestLife = 0;
    /// Counting down frame by frame, after the time spent away was credited.
    bool startTimer = false;

    /// First activation: the label, and the time a life takes from the profile.
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Credits the real time since DateOfExit; true when lives are still missing after it.
    bool CheckPassedTime();
    /// Runs the countdown by `tick` seconds; gives at most one life per call.
    void TimeCount(float tick);
    void ResetTimer();

    /// What the label shows for `secondsLeft` (a countdown of whole minutes and seconds, with hours
    /// when a life takes hours).
    static std::string Format(float secondsLeft, bool withHours);

private:
    void KeepStampCurrent();
    std::chrono::sys_seconds stampedSecond_{};
};

}  // namespace tessera
