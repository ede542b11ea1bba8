#pragma once
// Simple particle effects: a burst (and optionally a steady stream) of sprites that fly out of the
// object, fall, shrink and fade. Particles live in world space, like sprites, and are simulated on
// scaled time in the animation phase, so a pause freezes them. Every random draw comes from the
// game's one random source, so a seed replays every spark.
#include <string_view>
#include <vector>

#include "platform/animation_clip.h"
#include "platform/behaviour.h"
#include "platform/math.h"

namespace tessera {

struct Sprite;

/// A value drawn anew for each particle, uniformly between `min` and `max`.
struct RandomRange {
    /// The bounds drawn between; equal bounds give every particle the same value.
    float min = 0, max = 0;
};

/// Sparks, bursts and fireworks: short-lived sprites flying out of the object, each drawn at random.
class ParticleSystem : public Behaviour {
public:
    /// What each particle shows, tinted; owned by the sprite library.
    const Sprite* sprite = nullptr;
    /// Shows the sprite of that name; an unknown name shows none (logged once).
    void SetSprite(std::string_view name);

    /// The colour of particles emitted from now on (the game tints a firework after creating it,
    /// before its burst, which leaves on the next animation phase).
    Color startColor = Color::White();
    RandomRange startLifetime{0.8f, 1.0f};  ///< seconds
    RandomRange startSpeed{2, 4};           ///< world units per second
    RandomRange startSize{0.2f, 0.3f};      ///< world units, the sprite's width
    float direction = 90;                   ///< degrees, counter-clockwise from +x: 90 flies up
    float spread = 360;                     ///< degrees of the cone around `direction`; 360 flies every way
    float gravityModifier = 0;              ///< multiples of 9.81 units/s^2, downwards
    float drag = 0;                         ///< fraction of the speed lost per second

    int burstCount = 20;     ///< emitted at the start of each cycle
    float rateOverTime = 0;  ///< particles per second while emitting
    float duration = 1;      ///< seconds of one emission cycle
    /// Starts a new cycle at the end of each one until Stop.
    bool loop = false;
    bool playOnAwake = true;  ///< plays on the first animation phase unless Play or Stop came first
    /// No more particles fly at once than this: a long stream stays cheap.
    int maxParticles = 300;

    /// Multipliers over a particle's life, keys at times 0 (birth) to 1 (death).
    std::vector<Keyframe> sizeOverLifetime{{0, 1}};
    /// Fades each particle out over its life, by default linearly to nothing.
    std::vector<Keyframe> alphaOverLifetime{{0, 1, Ease::Linear}, {1, 0, Ease::Linear}};

    /// The sorting layer the particles draw in among sprites.
    int sortingLayer = 0;
    /// The order within that layer.
    int sortingOrder = 0;

    /// Starts a new cycle: its burst leaves on the next animation phase.
    void Play();
    /// Stops emitting; particles in flight live out their lives.
    void Stop();
    /// Removes every particle in flight at once.
    void Clear() { particles_.clear(); }
    /// Sends out `count` particles at once, besides the cycle's own (no more than maxParticles fly).
    void Emit(int count);
    /// Still in its cycles: between Play (or the automatic start) and Stop or the end of the last cycle.
    bool isEmitting() const { return emitting_; }
    /// Emitting, or particles still in flight.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    /// Particles in flight.
    int particleCount() const { return int(particles_.size()); }

    void EngineAnimate(float dt) override;
    void EngineDraw(DrawList& out) const override;

private:
    struct Particle {
        Vec3 position;
        Vec2 velocity;
        Color color;
        float size;
        float age;
        float lifetime;
    };
    void Simulate(float dt);

    std::vector<Particle> particles_;
    bool autoPlayPending_ = true;
    bool emitting_ = false;
    bool burstPending_ = false;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
};

}  // namespace tessera
