#include "platform/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/log.h"

namespace tessera {

namespace {

// More loops than this in one frame only happen with a clip far shorter than a frame; the rest are
// skipped rather than stalling the frame.
constexpr int kMaxLoopsPerAdvance = 100;
// Frame times are sums of float steps: a clip of 1 s must end on the 60th frame of 1/60 s, and an
// event due at 0.5 s must fire on the frame that reaches 0.4999999.
constexpr float kTimeSlack = 1e-5f;

bool IsColor(AnimatedProperty p) {
    return p == AnimatedProperty::ColorR || p == AnimatedProperty::ColorG || p == AnimatedProperty::ColorB ||
           p == AnimatedProperty::ColorA;
}

float* TransformChannel(Transform& t, AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::LocalPositionX:
            return &t.localPosition.x;
        case AnimatedProperty::LocalPositionY:
            return &t.localPosition.y;
        case AnimatedProperty::LocalPositionZ:
            return &t.localPosition.z;
        case AnimatedProperty::LocalScaleX:
            return &t.localScale.x;
        case AnimatedProperty::LocalScaleY:
            return &t.localScale.y;
        case AnimatedProperty::LocalScaleZ:
            return &t.localScale.z;
        case AnimatedProperty::LocalRotation:
            return &t.localRotation;
        default:
            return nullptr;
    }
}

float* SettleChannel(Transform& t, AnimatedProperty p) {
    if (p == AnimatedProperty::LocalScaleX) return &t.settleScale.x;
    if (p == AnimatedProperty::LocalScaleY) return &t.settleScale.y;
    return nullptr;
}

// Where a scale curve comes to rest: its last value, or, when it ends at nothing (a window that
// pops in, waits and shrinks away), the last value it holds between two keys. 0 when it has none
// (a piece that pops and vanishes).
float RestValue(const std::vector<Keyframe>& keys) {
    if (keys.back().value > 0) return keys.back().value;
    // Keys 0, 1, 1, 0 end at 0, so the scan walks back to the pair that holds 1 and returns 1.
    // Keys 0, 1, 0 have no such pair.
    for (size_t i = keys.size() - 1; i-- > 0;)
        if (keys[i].value > 0 && keys[i].value == keys[i + 1].value) return keys[i].value;
    return 0;
}

float* ColorChannel(Graphic& g, AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::ColorR:
            return &g.color.r;
        case AnimatedProperty::ColorG:
            return &g.color.g;
        case AnimatedProperty::ColorB:
            return &g.color.b;
        case AnimatedProperty::ColorA:
            return &g.color.a;
        default:
            return nullptr;
    }
}

// The value at `time` on the segment from key `a` to key `b`, with a.time <= time < b.time.
float Between(const Keyframe& a, const Keyframe& b, float time) {
    float span = b.time - a.time;
    float u = span > 0 ? (time - a.time) / span : 1;
    if (a.ease == Ease::Smooth) u = u * u * (3 - 2 * u);
    return Lerp(a.value, b.value, u);
}

}  // namespace

float EvaluateKeys(const std::vector<Keyframe>& keys, float time) {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    return Between(*(next - 1), *next, time);
}

float ClipPlayback::Evaluate(Binding& b, float time) {
    // The same segment EvaluateKeys finds (the last key at or before `time` and the one after),
    // walked to from the last one instead of searched for.
    const std::vector<Keyframe>& keys = b.curve->keys;
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t i = b.key + 1 < keys.size() && keys[b.key].time <= time ? b.key : 0;
    while (keys[i + 1].time <= time) ++i;
    b.key = i;
    return Between(keys[i], keys[i + 1], time);
}

AnimationClip& AnimationClip::SetCurve(std::string path, AnimatedProperty property,
                                       std::vector<Keyframe> keys, bool relative) {
    TESSERA_ASSERT(!keys.empty(), "an animation curve needs at least one key");
    TESSERA_ASSERT(std::is_sorted(keys.begin(), keys.end(),
                                  [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; }),
                   "animation keys must be in time order");
    length_ = std::max(length_, keys.back().time);
    curves_.push_back({std::move(path), property, std::move(keys), relative});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string function) {
    TESSERA_ASSERT(time >= 0, "an animation event cannot come before its clip starts");
    // FireEvents walks the list with a single index and stops at the first event not yet due, so
    // the list must stay sorted.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, {time, std::move(function)});
    length_ = std::max(length_, time);
    return *this;
}

AnimationClip& AnimationClip::HoldUntil(float seconds) {
    length_ = std::max(length_, seconds);
    return *this;
}

bool AnimationClip::HasEvent(std::string_view function) const {
    return std::any_of(events_.begin(), events_.end(),
                       [&](const AnimationEvent& e) { return e.function == function; });
}

void ClipPlayback::Start(ClipPtr clip) {
    ++generation_;
    // Has to run before clip_ is replaced: the bindings point at curves inside the old clip, which
    // may be freed with its last owner. The playback's own speed is not reset here;
    // Animator::Enter sets it after each Start.
    ClearSettle();
    clip_ = std::move(clip);
    bindings_.clear();
    time_ = 0;
    nextEvent_ = 0;
    loops_ = 0;
    bound_ = false;
    playing_ = true;
    ended_ = false;
}

void ClipPlayback::Stop() {
    ++generation_;
    ClearSettle();
    playing_ = false;
    bindings_.clear();
}

void ClipPlayback::ClearSettle() {
    for (const Binding& b : bindings_)
        if (b.settle && b.target.get()) *b.settle = 1;
}

void ClipPlayback::Bind(GameObject& root) {
    bound_ = true;
    ClearSettle();
    bindings_.clear();
    if (!clip_) return;
    bindings_.reserve(clip_->curves().size());
    // Curves on one object come one after another; its path is looked up once for them.
    const std::string* lastPath = nullptr;
    GameObject* target = nullptr;
    for (const AnimationCurve& curve : clip_->curves()) {
        if (!lastPath || curve.path != *lastPath) {
            target = curve.path.empty() ? &root : root.FindChild(curve.path);
            lastPath = &curve.path;
        }
        // A curve whose object the template lacks moves nothing: clips are shared by templates
        // that differ in their optional parts.
        if (!target) continue;
        Binding b{&curve, target, nullptr, 0};
        if (IsColor(curve.property)) {
            Graphic* g = target->GetComponent<Graphic>();
            if (!g) g = target->GetComponentInChildren<Graphic>(true);
            if (!g) continue;
            b.graphic = g;
            b.base = *ColorChannel(*g, curve.property);
        } else if (float* channel = TransformChannel(target->transform(), curve.property)) {
            b.base = *channel;
            b.channel = channel;
            b.settle = SettleChannel(target->transform(), curve.property);
            if (b.settle) b.rest = clip_->loop() ? 0 : RestValue(curve.keys) + (curve.relative ? b.base : 0);
        }
        bindings_.push_back(std::move(b));
    }
}

bool ClipPlayback::Sample(float time) {
    const uint64_t generation = generation_;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        GameObject* target = b.target.get();
        if (!target) continue;
        float value = Evaluate(b, time) + (b.curve->relative ? b.base : 0);
        if (b.curve->property == AnimatedProperty::Active) {
            // Switching an object on or off runs its behaviours' callbacks, which may restart us.
            target->SetActive(value >= 0.5f);
            if (generation_ != generation) return false;
        } else if (Graphic* g = b.graphic.get()) {
            *ColorChannel(*g, b.curve->property) = value;
        } else if (b.channel) {
            *b.channel = value;
            if (b.settle) *b.settle = value > 0 && b.rest > 0 ? b.rest / value : 1;
        }
    }
    return true;
}

bool ClipPlayback::FireEvents(float until, const float& speedOf, GameObject& root) {
    const auto& events = clip_->events();
    while (nextEvent_ < events.size()) {
        const AnimationEvent& e = events[nextEvent_];
        if (e.time > until + kTimeSlack) break;
        // Counted before the call: a handler that restarts the clip sets the index to 0, and
        // adding one afterwards would skip the first event of the new pass. It also keeps an event
        // that pauses the clip from firing again on resume.
        ++nextEvent_;
        const uint64_t generation = generation_;
        if (!root.SendMessage(e.function))
            Log("Animation event \"" + e.function + "\" of clip \"" + clip_->name() + "\" on \"" + root.name +
                "\" has no receiver");
        if (generation_ != generation || !root.activeInHierarchy()) return false;
        if (speedOf <= 0 || speed <= 0) {
            // Advance has already written the pose for the end of the step, so it is written
            // again: a step from 0.4 to 0.7 paused by an event at 0.5 goes back to 0.5.
            time_ = e.time;
            Sample(time_);
            return false;
        }
    }
    return true;
}

void ClipPlayback::Advance(float seconds, const float& speedOf, GameObject& root) {
    if (!playing_ || ended_) return;
    if (!bound_) Bind(root);
    // Negative factors count as 0, so the clock never runs backwards. A step of 0 still writes the
    // pose.
    float remaining = std::max(0.0f, seconds) * std::max(0.0f, speedOf) * std::max(0.0f, speed);
    const float length = clip_ ? clip_->length() : 0;
    // A looping clip of length 0 is handled here too, because in the loop below its passes would
    // use up none of the step.
    if (!clip_ || !clip_->loop() || length <= 0) {
        bool reached = time_ + remaining + kTimeSlack >= length;
        time_ = reached ? length : time_ + remaining;
        if (!Sample(time_)) return;
        if (clip_ && !FireEvents(time_, speedOf, root)) return;
        // An event that pauses the clip at its very end returns above, so the clip counts as ended
        // only on a later Advance.
        ended_ = reached;
        return;
    }
    for (int loops = 0;; ++loops) {
        float end = time_ + remaining;
        if (end + kTimeSlack < length) {
            time_ = end;
            if (Sample(time_)) FireEvents(time_, speedOf, root);
            return;
        }
        // With length 1, time 0.75 and 2.5 left, the end is 3.25 and 2.25 carries over; two more
        // passes leave 0.25, where the clock stops with loops_ up by three.
        remaining = std::max(0.0f, end - length);
        time_ = length;
        if (!Sample(time_) || !FireEvents(length, speedOf, root)) return;
        time_ = 0;
        nextEvent_ = 0;
        ++loops_;
        // Drops whole passes but keeps the place within one: 3.25 left of a 1 s clip becomes 0.25.
        if (loops == kMaxLoopsPerAdvance) remaining = std::fmod(remaining, length);
    }
}

}  // namespace tessera
