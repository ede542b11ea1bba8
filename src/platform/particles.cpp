/*
 * Emits, moves and draws a capped set of particles for one effect. In each animation phase
 * EngineAnimate first ages and moves the particles already in flight, then emits the pending burst
 * and the steady stream, so new ones are drawn at age 0 before they move. Play and Stop only set
 * state that the next phase acts on, and EngineDraw turns what is left into sprite commands.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace tessera {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::SetSprite(std::string_view name) {
    sprite = Engine::Get().sprites().Get(name);
}

// Restarts the cycle without touching particles already in flight.
void ParticleSystem::Play() {
    autoPlayPending_ = false;
    emitting_ = true;
    burstPending_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::Stop() {
    autoPlayPending_ = false;
    emitting_ = false;
    burstPending_ = false;
}

void ParticleSystem::Emit(int count) {
    Random& random = Engine::Get().random();
    const Vec3 origin = transform().position();
    // With 290 of 300 in flight, a request for 20 emits 10. If the cap was lowered below the
    // current number, count turns negative and the loop does not run.
    count = std::min(count, maxParticles - int(particles_.size()));
    for (int i = 0; i < count; ++i) {
        // One fixed order of draws per particle, so a seed always gives the same sparks.
        float lifetime = std::max(0.01f, random.Range(startLifetime.min, startLifetime.max));
        float speed = random.Range(startSpeed.min, startSpeed.max);
        float angle = (direction + random.Range(-spread / 2, spread / 2)) * kDegToRad;
        float size = random.Range(startSize.min, startSize.max);
        particles_.push_back(
            {origin, Vec2{std::cos(angle), std::sin(angle)} * speed, startColor, size, 0, lifetime});
    }
}

void ParticleSystem::Simulate(float dt) {
    const float fall = kGravity * gravityModifier * dt;
    // Dividing keeps the factor between 0 and 1 however long the step: drag 1 with dt 0.5 keeps
    // two thirds. Subtracting drag * dt from 1 could reverse the velocity.
    const float keep = 1 / (1 + std::max(0.0f, drag) * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= fall;
        p.velocity = p.velocity * keep;
        p.position += Vec3(p.velocity * dt);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::EngineAnimate(float dt) {
    // While time stands still the automatic start stays pending too.
    if (dt <= 0) return;
    if (autoPlayPending_ && playOnAwake) Play();
    autoPlayPending_ = false;
    Simulate(dt);
    if (!emitting_) return;
    if (burstPending_) {
        burstPending_ = false;
        Emit(burstCount);
    }
    // The fraction carries over: 25 per second at dt 0.1 adds 2.5, so 2 leave now and 3 in the
    // next phase.
    rateCarry_ += rateOverTime * dt;
    int stream = int(rateCarry_);
    rateCarry_ -= float(stream);
    Emit(stream);
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
        if (loop) {
            // Keeping the remainder holds the rhythm: 1.02 s into a 1 s cycle restarts at 0.02.
            // The lower bound avoids a remainder by zero. A step spanning several cycles still
            // queues a single burst.
            cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
            burstPending_ = true;
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::EngineDraw(DrawList& out) const {
    if (!sprite || particles_.empty()) return;
    const Camera* camera = Engine::Get().mainCamera();
    if (!camera) return;
    const float pixelsPerUnit = camera->PixelsPerUnit();
    const float aspect = sprite->pixelSize.x > 0 ? sprite->pixelSize.y / sprite->pixelSize.x : 1;
    for (const Particle& p : particles_) {
        // Stays in 0..1: Emit makes lifetime at least 0.01, and Simulate removes particles that
        // have reached theirs.
        float life = p.age / p.lifetime;
        Color color = p.color;
        color.a *= EvaluateKeys(alphaOverLifetime, life);
        if (color.a <= 0) continue;
        float width = p.size * EvaluateKeys(sizeOverLifetime, life) * pixelsPerUnit;
        DrawCommand c;
        c.sprite = sprite;
        c.center = camera->WorldToScreenPoint(p.position).xy();
        c.size = {width, width * aspect};
        c.color = color;
        c.layer = sortingLayer;
        c.order = sortingOrder;
        c.depth = p.position.z;
        out.Add(std::move(c));
    }
}

}  // namespace tessera
