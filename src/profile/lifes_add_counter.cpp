#include "profile/lifes_add_counter.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/text.h"
#include "platform/time.h"
#include "profile/init_script.h"

namespace tessera {

void LIFESAddCounter::Start() {
    text = gameObject().GetComponent<Text>();
    if (const InitScript* profile = InitScript::Instance)
        TotalTimeForRestLife = profile->SecondsPerLife();
}

void LIFESAddCounter::OnEnable() { startTimer = false; }

void LIFESAddCounter::OnApplicationPause(bool paused) {
    if (paused) InitScript::DateOfExit = Engine::Get().app().NowText();
    else startTimer = false;
}

void LIFESAddCounter::OnApplicationQuit() { InitScript::DateOfExit = Engine::Get().app().NowText(); }

void LIFESAddCounter::Update() {
    InitScript* profile = InitScript::Instance;
    if (!profile) return;
    if (!startTimer && InitScript::Lifes < profile->CapOfLife && CheckPassedTime()) startTimer = true;
    if (startTimer) {
        TimeCount(Time::deltaTime());
        KeepStampCurrent();
    }
    if (!text) return;
    text->text = InitScript::Lifes < profile->CapOfLife
                     ? Format(InitScript::RestLifeTimer, profile->TotalTimeForRestLifeHours > 0)
                     : "   Full";
}

bool LIFESAddCounter::CheckPassedTime() {
    InitScript& profile = *InitScript::Instance;
    App& app = Engine::Get().app();
    std::chrono::system_clock::time_point exit;
    // A missing or unreadable stamp (one the clock cannot hold among them) credits nothing rather
    // than guessing.
    if (!App::ParseTimeText(InitScript::DateOfExit, exit)) {
        InitScript::DateOfExit = app.NowText();
        exit = app.Now();
    }
    // A clock set back is no reason to take time away: the elapsed time is never below zero. Taken
    // in seconds, as two times centuries apart overflow the clock's nanoseconds.
    using Seconds = std::chrono::duration<double>;
    const double elapsed = std::max(
        0.0, Seconds(app.Now().time_since_epoch()).count() - Seconds(exit.time_since_epoch()).count());
    if (elapsed > double(TotalTimeForRestLife) * double(profile.CapOfLife - InitScript::Lifes)) {
        profile.RestoreLifes();
        InitScript::RestLifeTimer = 0;
        return false;
    }
    TimeCount(float(elapsed));
    return true;
}

void LIFESAddCounter::TimeCount(float tick) {
    if (InitScript::RestLifeTimer <= 0) ResetTimer();
    InitScript::RestLifeTimer -= tick;
    InitScript* profile = InitScript::Instance;
    if (InitScript::RestLifeTimer <= 1.0f && profile && InitScript::Lifes < profile->CapOfLife) {
        profile->AddLife(1);
        ResetTimer();
    }
}

void LIFESAddCounter::KeepStampCurrent() {
    // The running countdown has credited the time up to now, so now is where a catch-up after a
    // restart must begin: the profile writes this stamp with every flush. The text holds whole
    // seconds, so it changes once a second.
    const auto second = std::chrono::floor<std::chrono::seconds>(Engine::Get().app().Now());
    if (second == stampedSecond_) return;
    stampedSecond_ = second;
    InitScript::DateOfExit = Engine::Get().app().NowText();
}

void LIFESAddCounter::ResetTimer() { InitScript::RestLifeTimer = TotalTimeForRestLife; }

std::string LIFESAddCounter::Format(float secondsLeft, bool withHours) {
    const float t = std::max(secondsLeft, 0.0f);
    char buffer[32];
    if (withHours) {
        const int h = int(std::floor(t / 3600));
        const int m = int(std::floor((t - 3600.0f * float(h)) / 60));
        const int s = int(std::floor(t - 3600.0f * float(h) - 60.0f * float(m)));
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", h, m, s);
    } else {
        const int m = int(std::floor(t / 60));
        const int s = int(std::floor(t - 60.0f * float(m)));
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", m, s);
    }
    return buffer;
}

}  // namespace tessera
