#pragma once
// The animations of a piece and of a destroy effect, played on the drawn size and tint of the
// object's sprite so that the game's own writes to the transform (falls, swaps, idle breathing)
// never fight them. Triggers and parameters carry the names the piece rules use; each clip that
// ends in an event calls that operation on the object, as animation events do.
#include <string>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace tessera {

class SpriteRenderer;

class PieceAnimator : public Behaviour {
public:
    /// What this animator drives: a piece ("appear", "destroy", "stop", "disAppear", "tip",
    /// "package_idle") or a destroy effect (the integer "color" starts a burst of that colour,
    /// the trigger "stop" ends it).
    enum class Role { Piece, DestroyEffect };
    explicit PieceAnimator(Role role = Role::Piece) : role_(role) {}

    /// Clip lengths, seconds.
    static constexpr float kAppear = 0.3f;
    static constexpr float kDestroy = 0.3f;
    static constexpr float kLanding = 0.15f;
    static constexpr float kDisappear = 0.5f;
    static constexpr float kTip = 0.6f;
    static constexpr float kBurst = 0.35f;

    void SetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    /// Ends a hint wobble and the landing squash; the appear and destroy clips keep running, since
    /// their end events carry game state.
    void StopPlayback();
    /// The clip now playing, "" when none.
    std::string_view currentClip() const;

    void Awake() override;
    void EngineAnimate(float dt) override;

private:
    enum class Clip { None, Appear, Destroy, Landing, Disappear, Tip, Burst };
    void Play(Clip clip);
    void Apply(float t);
    void Finish();
    SpriteRenderer* renderer();

    Role role_;
    Clip clip_ = Clip::None;
    float time_ = 0;
    bool capturedRest_ = false;
    Vec2 restSize_;
    float restAlpha_ = 1;
    bool packageIdle_ = false;
    int color_ = 10;
};

}  // namespace tessera
