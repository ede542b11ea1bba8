#pragma once
// Keyframe clips: curves that move an object and its descendants, and events that call named
// operations at given times. Clip content is scene data, built in code and shared between every
// object that plays it; ClipPlayback is one clip playing on one object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphic.h"
#include "platform/ref.h"

namespace tessera {

class GameObject;

/// How a curve travels from one key to the next.
enum class Ease {
    Linear,
    Smooth,  ///< eases out of one key and into the next (Hermite with flat tangents)
};

/// One key of a curve: where the property stands at a time.
struct Keyframe {
    float time = 0;  ///< seconds from the clip's start
    /// What the property holds at `time` (units as the property's: world units, degrees, 0..1).
    float value = 0;
    Ease ease = Ease::Smooth;  ///< the segment from this key to the next
};

/// The value of time-ordered `keys` at `time`: the first key's before it, the last key's after it,
/// 0 without keys.
float EvaluateKeys(const std::vector<Keyframe>& keys, float time);

/// What a curve writes. Colour channels act on the target's first Graphic (its own, else the first
/// one among its descendants); the active flag is on when the value is 0.5 or more.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalRotation,  ///< degrees about z
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Active,
};

/// One property of one object (the animated one or a descendant) driven through time.
struct AnimationCurve {
    std::string path;  ///< child path from the animated object ("Image/Star"); empty: the object itself
    /// Which property the values are written to.
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    std::vector<Keyframe> keys;  ///< in time order
    /// Values are added to what the property held when the clip started (a flight that starts
    /// wherever its object happens to be), instead of being written as they are.
    bool relative = false;

    /// The curve's value at `time`, seconds from the clip's start.
    float Evaluate(float time) const { return EvaluateKeys(keys, time); }
};

/// A named operation called on the animated object when the clip's clock passes `time`.
struct AnimationEvent {
    /// Seconds from the clip's start.
    float time = 0;
    std::string function;  ///< the operation called through GameObject::SendMessage
};

/// A keyframe clip, built once in code and shared by every object that plays it.
class AnimationClip {
public:
    /// A clip with no curves or events yet; a looping one starts over at its end until stopped.
    explicit AnimationClip(std::string name, bool loop = false) : name_(std::move(name)), loop_(loop) {}

    /// Adds a curve; keys must be in time order. Returns the clip for chaining.
    AnimationClip& SetCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys,
                            bool relative = false);
    /// Adds an event; the clip lasts at least until its time.
    AnimationClip& AddEvent(float time, std::string function);
    /// Makes the clip last at least `seconds` (a hold after the last key).
    AnimationClip& HoldUntil(float seconds);

    /// The name the clip is registered and looked up by.
    const std::string& name() const { return name_; }
    /// Starts over at its end instead of stopping there.
    bool loop() const { return loop_; }
    /// Seconds: the latest key or event, or a longer hold.
    float length() const { return length_; }
    /// In the order they were added; each writes its property at every sample.
    const std::vector<AnimationCurve>& curves() const { return curves_; }
    /// In time order (equal times keep the order they were added in).
    const std::vector<AnimationEvent>& events() const { return events_; }
    /// Some event of the clip calls `function`.
    bool HasEvent(std::string_view function) const;

private:
    std::string name_;
    bool loop_;
    float length_ = 0;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
};

/// Clips are shared read-only between all their players.
using ClipPtr = std::shared_ptr<const AnimationClip>;

/// One clip playing on one object: its clock, the objects its curves move (looked up when it
/// starts), and which of its events have fired in this pass.
///
/// Every event fires exactly once per pass through its time: also when one long frame jumps over
/// it, also at the clip's very end, and once per loop in a looping clip. An event may start, stop
/// or pause (speed 0) the playback that fired it; a pause holds the clip at that event's time.
class ClipPlayback {
public:
    /// Starts `clip` (may be null: an empty state) from time 0. The objects its curves move are
    /// looked up on the first Advance, so a player may start before its object's children exist.
    void Start(ClipPtr clip);
    /// Stops the clock and puts the settle factors of its scales back to 1; the pose reached stays.
    void Stop();

    /// Moves the clock by `seconds` × `speed` × the playback's own `speed`, writes the pose and
    /// fires the events passed on the root object. `speed` is read again after every event, so an
    /// event that sets it to 0 holds the clip there.
    void Advance(float seconds, const float& speed, GameObject& root);

    /// Started and not stopped: still true once a clip that does not loop has ended (see ended).
    bool playing() const { return playing_; }
    /// A clip that does not loop has reached its end (an empty clip ends at once).
    bool ended() const { return ended_; }
    /// Ended, or looped at least once.
    bool finishedOnce() const { return ended_ || loops_ > 0; }
    /// The clip started last, or null.
    const ClipPtr& clip() const { return clip_; }
    /// Seconds into the current loop.
    float time() const { return time_; }

    float speed = 1;  ///< the clip's own speed; 0 holds it where it is

private:
    /// One curve and what it writes, all found when the playback binds, so a sample only writes.
    struct Binding {
        const AnimationCurve* curve;
        Ref<GameObject> target;
        Ref<Graphic> graphic;
        float base;
        /// The transform field the curve writes (in the target, which the Ref keeps alive), or null.
        float* channel = nullptr;
        /// The settle factor the scale curve sets, or null.
        float* settle = nullptr;
        /// Where the scale curve comes to rest, the base added for a relative curve.
        float rest = 0;
        /// The key at or before the time last sampled: clocks mostly move forward by a little, so
        /// the next sample's segment is usually this one or the next.
        size_t key = 0;
    };
    /// The curve's value at `time`, found from the binding's last key.
    static float Evaluate(Binding& b, float time);
    void Bind(GameObject& root);
    /// Sets the settle factors of the scales the clip moves back to 1 (it stopped, or another
    /// clip takes over).
    void ClearSettle();
    /// False when switching an object on or off restarted or stopped the playback.
    bool Sample(float time);
    /// Fires the pending events due by `until`; false when one of them restarted, stopped or paused
    /// the playback.
    bool FireEvents(float until, const float& speed, GameObject& root);

    ClipPtr clip_;
    std::vector<Binding> bindings_;
    float time_ = 0;
    size_t nextEvent_ = 0;
    int loops_ = 0;
    bool bound_ = false;
    bool playing_ = false;
    bool ended_ = false;
    uint64_t generation_ = 0;  ///< bumped by Start and Stop, so an event can tell it restarted us
};

}  // namespace tessera
