#pragma once
// Animation for the game: keyframe clips (animation_clip.h), the parameter-driven Animator
// (animator.h) and, here, the simple clip player that plays named clips one at a time, for clips
// built at run time (the field's entry slide) and for objects that just play a clip.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation_clip.h"
#include "platform/animator.h"
#include "platform/behaviour.h"

namespace tessera {

/// A named clip of an Animation and how it plays.
struct AnimationState {
    /// The name Play and IsPlaying know the clip by.
    std::string name;
    /// Shared with every other object that plays the same clip.
    ClipPtr clip;
    float speed = 1;  ///< 0 holds the clip where it is (also from one of its own events)
    /// This clip's clock and bindings on this object.
    ClipPlayback playback;
};

/// Plays named clips on its object one at a time: run-time clips and objects with a single clip.
class Animation : public Behaviour {
public:
    /// Adds (or replaces) the clip played under `name`.
    void AddClip(ClipPtr clip, std::string name);
    /// Plays the clip added under `name` from its start at speed 1 and stops any other; false (and
    /// a log line) when there is none.
    bool Play(std::string_view name);
    /// Plays `defaultClip`.
    bool Play() { return Play(defaultClip); }
    /// Stops the clip playing, leaving the object in the pose it reached.
    void Stop();
    /// A clip is playing (a looping one plays until stopped; one that does not loop stops at its end).
    bool IsPlaying() const;
    /// The clip added under `name` is the one playing.
    bool IsPlaying(std::string_view name) const;
    /// The clip added under `name`, or nullptr.
    AnimationState* operator[](std::string_view name);

    /// Played whenever the object becomes active, when `playAutomatically` is set.
    std::string defaultClip;
    /// Off: the object waits for a Play call when it becomes active.
    bool playAutomatically = true;
    /// Plays on even while the game is paused (time scale 0), as menus must.
    bool useUnscaledTime = false;

    void OnEnable() override;
    void EngineAnimate(float dt) override;

private:
    // Each state lives in its own allocation, so an event that adds clips cannot move the one playing.
    std::vector<std::unique_ptr<AnimationState>> states_;
    AnimationState* current_ = nullptr;
};

}  // namespace tessera
