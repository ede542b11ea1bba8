/*
 * Keeps named clips in a list of states and plays at most one, the state current_ points to. Play
 * finds a state by name, stops a different current one and starts its playback, which each
 * EngineAnimate then moves on. A clip that runs out leaves current_ set, so IsPlaying asks the
 * playback as well.
 */
#include "platform/animation.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace tessera {

void Animation::AddClip(ClipPtr clip, std::string name) {
    if (AnimationState* existing = (*this)[name]) {
        // The playback shares ownership of the clip it was started with, so it would go on playing
        // the old one after the replacement below.
        if (existing == current_) Stop();
        existing->clip = std::move(clip);
        return;
    }
    auto state = std::make_unique<AnimationState>();
    state->name = std::move(name);
    state->clip = std::move(clip);
    states_.push_back(std::move(state));
}

AnimationState* Animation::operator[](std::string_view name) {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = (*this)[name];
    if (!state) {
        Log("The animation of \"" + gameObject().name + "\" has no clip \"" + std::string(name) + "\"");
        return false;
    }
    // Replaying the current state needs no Stop, since Start resets its playback.
    if (current_ && current_ != state) current_->playback.Stop();
    current_ = state;
    state->speed = 1;
    state->playback.Start(state->clip);
    return true;
}

void Animation::Stop() {
    if (current_) current_->playback.Stop();
    current_ = nullptr;
}

bool Animation::IsPlaying() const {
    return current_ && current_->playback.playing() && !current_->playback.ended();
}

bool Animation::IsPlaying(std::string_view name) const {
    return IsPlaying() && current_->name == name;
}

void Animation::OnEnable() {
    if (playAutomatically && !defaultClip.empty()) Play();
}

void Animation::EngineAnimate(float dt) {
    if (!current_) return;
    const TimeState& time = Engine::Get().time();
    float step = useUnscaledTime ? std::min(time.unscaledDeltaTime, time.maximumDeltaTime) : dt;
    if (step <= 0) return;
    current_->playback.Advance(step, current_->speed, gameObject());
}

}  // namespace tessera
