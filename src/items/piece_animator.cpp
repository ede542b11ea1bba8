/*
 * Animates a board piece or a destroy effect by computing its sprite's size and opacity from the
 * time spent in the current clip. Triggers, or a colour for effects, choose the clip;
 * EngineAnimate advances it and Apply draws it relative to a rest size captured once. One clip
 * runs at a time, and a new one replaces it from the start. When a clip ends, Finish either
 * restores the rest pose or leaves the sprite gone, then tells the object by message if it had
 * appeared or been destroyed.
 */
#include "items/piece_animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace tessera {

namespace {

constexpr float kPi = 3.14159265f;
// A sprite drawn at zero size would fall back to its own size; this is "gone" on any screen.
constexpr float kVanished = 0.001f;
// This colour value is stored without starting a burst.
constexpr int kIdleColor = 10;
constexpr int kBurstColours = 6;

// Fast at first, then slowing: 0.5 gives 0.75, and both ends stay at 0 and 1.
float EaseOut(float u) { return 1 - (1 - u) * (1 - u); }

// The scales multiply the rest size, but alpha is the final value, so a clip that should respect
// the rest opacity has to multiply it in itself.
struct Pose {
    float sx = 1, sy = 1, alpha = 1;
};

}  // namespace

void PieceAnimator::Awake() {
    // A piece pops in from nothing the moment it exists, like an animator's default state.
    if (role_ == Role::Piece) Play(Clip::Appear);
}

SpriteRenderer* PieceAnimator::renderer() { return gameObject().GetComponent<SpriteRenderer>(); }

void PieceAnimator::SetTrigger(std::string_view name) {
    if (role_ == Role::DestroyEffect) {
        // The same trigger means landing for a piece; an effect is hidden at once and sends no
        // finish message.
        if (name == "stop") {
            clip_ = Clip::None;
            if (SpriteRenderer* r = renderer()) r->color.a = 0;
        }
        return;
    }
    // Once a piece is on its way out nothing brings it back on screen.
    if (clip_ == Clip::Destroy || clip_ == Clip::Disappear) return;
    // Most triggers cut off the running clip, while a tip starts only when nothing is playing.
    if (name == "appear") Play(Clip::Appear);
    else if (name == "destroy") Play(Clip::Destroy);
    else if (name == "stop") Play(Clip::Landing);
    else if (name == "disAppear") Play(Clip::Disappear);
    else if (name == "tip" && clip_ == Clip::None) Play(Clip::Tip);
}

void PieceAnimator::SetBool(std::string_view name, bool value) {
    if (name == "package_idle") packageIdle_ = value;
}

bool PieceAnimator::GetBool(std::string_view name) const { return name == "package_idle" && packageIdle_; }

void PieceAnimator::SetInteger(std::string_view name, int value) {
    if (name != "color") return;
    color_ = value;
    // Setting the same colour again restarts the burst, so a reused effect plays each time.
    // Colours outside the six sprites are clamped: -1 uses burst_0 and 8 uses burst_5.
    if (role_ == Role::DestroyEffect && value != kIdleColor) {
        if (SpriteRenderer* r = renderer())
            r->sprite = Engine::Get().sprites().Get("burst_" + std::to_string(std::clamp(value, 0, kBurstColours - 1)));
        Play(Clip::Burst);
    }
}

int PieceAnimator::GetInteger(std::string_view name) const { return name == "color" ? color_ : 0; }

// Only the two cosmetic clips can be cut short. The others run to their end, since that is where
// their message is sent or the sprite is left gone.
void PieceAnimator::StopPlayback() {
    if (clip_ == Clip::Tip || clip_ == Clip::Landing) {
        clip_ = Clip::None;
        Apply(0);
    }
}

std::string_view PieceAnimator::currentClip() const {
    switch (clip_) {
        case Clip::Appear: return "appear";
        case Clip::Destroy: return "destroy";
        case Clip::Landing: return "stop";
        case Clip::Disappear: return "disAppear";
        case Clip::Tip: return "tip";
        case Clip::Burst: return "burst";
        case Clip::None: break;
    }
    return "";
}

void PieceAnimator::Play(Clip clip) {
    clip_ = clip;
    time_ = 0;
}

void PieceAnimator::EngineAnimate(float dt) {
    if (clip_ == Clip::None) return;
    time_ += dt;
    const float length = clip_ == Clip::Appear      ? kAppear
                         : clip_ == Clip::Destroy   ? kDestroy
                         : clip_ == Clip::Landing   ? kLanding
                         : clip_ == Clip::Disappear ? kDisappear
                         : clip_ == Clip::Tip       ? kTip
                                                    : kBurst;
    // The last pose is drawn at exactly 1 however far the frame overshot, so a long frame cannot
    // leave a clip half done.
    if (time_ >= length) {
        Apply(1);
        Finish();
        return;
    }
    Apply(time_ / length);
}

void PieceAnimator::Apply(float u) {
    SpriteRenderer* r = renderer();
    // With nothing to draw the clip still runs out in EngineAnimate, so its finish message is sent
    // all the same.
    if (!r || !r->sprite) return;
    // Captured once, because each later clip would otherwise scale the size left by the one
    // before.
    if (!capturedRest_) {
        // The size the template gave, read when the first clip draws: by then the piece's maker has
        // set everything it sets after creation.
        restSize_ = r->size.x > 0 ? r->size : r->sprite->size();
        restAlpha_ = r->color.a;
        capturedRest_ = true;
    }
    Pose p;
    switch (clip_) {
        // Grows to 1.15 at 0.7 of the clip, then settles to exactly 1.
        case Clip::Appear: {
            // Overshoot, then settle: the pop of a piece arriving.
            const float f = u < 0.7f ? 1.15f * EaseOut(u / 0.7f) : 1.15f - 0.15f * EaseOut((u - 0.7f) / 0.3f);
            p = {f, f, restAlpha_};
            break;
        }
        case Clip::Destroy: {
            // Swells to 1.25 at 0.3, then shrinks to nothing. Fading begins halfway: at 0.65 the
            // scale is 0.625 and the opacity 0.7 of its rest value.
            const float f = u < 0.3f ? 1 + 0.25f * (u / 0.3f) : 1.25f * (1 - (u - 0.3f) / 0.7f);
            p = {f, f, restAlpha_ * std::min(1.0f, 2 * (1 - u))};
            break;
        }
        case Clip::Landing: {
            // Wider as it gets lower: 1.18 by 0.82 at the midpoint, back to 1 by 1 at the end.
            const float s = 0.18f * std::sin(kPi * u);
            p = {1 + s, 1 - s, restAlpha_};
            break;
        }
        case Clip::Disappear: p = {1 - u, 1 - u, restAlpha_ * (1 - u)}; break;
        case Clip::Tip: {
            // Two full swings that die away, so the clip ends at the rest size.
            const float f = 1 + 0.12f * std::sin(4 * kPi * u) * (1 - u);
            p = {f, f, restAlpha_};
            break;
        }
        case Clip::Burst: {
            const float f = 0.6f + 1.0f * EaseOut(u);
            // Ignores the rest opacity, so an effect hidden by an earlier stop shows again.
            p = {f, f, 1 - u};
            break;
        }
        case Clip::None: p = {1, 1, restAlpha_}; break;
    }
    r->size = {std::max(kVanished, restSize_.x * p.sx), std::max(kVanished, restSize_.y * p.sy)};
    r->color.a = p.alpha;
}

void PieceAnimator::Finish() {
    // Kept aside because clip_ is cleared before the messages go out; a receiver can then start a
    // new clip without having it wiped here.
    const Clip ended = clip_;
    if (ended == Clip::Destroy || ended == Clip::Disappear || ended == Clip::Burst) {
        // Stays as the clip left it: gone, until the object is removed or the effect reused.
        clip_ = Clip::None;
    } else {
        clip_ = Clip::None;
        // With no clip set this draws the rest pose, whatever the fraction.
        Apply(0);
    }
    if (ended == Clip::Appear) gameObject().SendMessage("SetAppeared");
    if (ended == Clip::Destroy || ended == Clip::Burst) gameObject().SendMessage("SetAnimationDestroyingFinished");
}

}  // namespace tessera
