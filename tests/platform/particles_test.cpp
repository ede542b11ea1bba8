/*
 * Runs particle systems through whole frames and judges them mostly by the draw commands they
 * leave behind. The fixture registers the sprite and a main camera, Firework makes a system using
 * that sprite, and Sparks picks its commands out of the last frame. Tests change a system's
 * settings after Firework returns but before the first frame, because that frame already emits the
 * burst.
 */
#include "platform/particles.h"

#include <vector>

#include "engine_fixture.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/time.h"

namespace tessera {
namespace {

using testing::EngineTest;

class ParticlesTest : public EngineTest {
protected:
    ParticlesTest() {
        engine.sprites().Add("particle_firework", {24, 24});
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        // The size is half the visible height: 1280 / (2 * 6.4) = 100.
        cam->AddComponent<Camera>().orthographicSize = 6.4f;  // 100 px per unit on 1280 px
    }
    ParticleSystem& Firework(Vec3 at = {}) {
        GameObject* o = GameObject::Create("Firework");
        o->transform().localPosition = at;
        auto& ps = o->AddComponent<ParticleSystem>();
        ps.SetSprite("particle_firework");
        return ps;
    }
    // Returns copies, so a test can keep the sparks of one frame and compare them with those of a
    // later one.
    std::vector<DrawCommand> Sparks() const {
        std::vector<DrawCommand> out;
        for (const DrawCommand& c : engine.lastFrame().commands())
            if (c.sprite && c.sprite->name == "particle_firework") out.push_back(c);
        return out;
    }
};

TEST_F(ParticlesTest, BurstLeavesInTheStartColourSetAfterCreationOnTheGivenSortingLayer) {
    ParticleSystem& ps = Firework();
    ps.startColor = Color::Bytes(255, 80, 40);  // set right after creation, as the game does
    ps.burstCount = 12;
    ps.sortingLayer = 1;
    ps.sortingOrder = 3;
    Frames(1);
    auto sparks = Sparks();
    ASSERT_EQ(sparks.size(), 12u);
    for (const DrawCommand& c : sparks) {
        EXPECT_FLOAT_EQ(c.color.r, 1);
        EXPECT_NEAR(c.color.g, 80 / 255.f, 1e-5f);
        EXPECT_NEAR(c.color.b, 40 / 255.f, 1e-5f);
        EXPECT_EQ(c.layer, 1);
        EXPECT_EQ(c.order, 3);
    }
    ps.startColor = Color::White();  // later changes only tint later particles
    Frames(1);
    EXPECT_NEAR(Sparks().front().color.g, 80 / 255.f, 1e-5f);
}

TEST_F(ParticlesTest, SparksRiseSlowUnderGravityShrinkFadeAndDieAtTheEndOfTheirLife) {
    ParticleSystem& ps = Firework();
    ps.burstCount = 1;
    // No spread, and equal ends for the speed and lifetime ranges, take chance out of the path so
    // that it can be worked out by hand.
    ps.spread = 0;
    ps.startSpeed = {5, 5};
    ps.startLifetime = {1, 1};
    ps.gravityModifier = 1;
    ps.sizeOverLifetime = {{0, 1, Ease::Linear}, {1, 0, Ease::Linear}};
    Frames(1);
    ASSERT_EQ(Sparks().size(), 1u);
    const Vec2 born = Sparks().front().center;
    const Vec2 bornSize = Sparks().front().size;
    // Half of the 1 s life, so size and alpha should both be near one half. The height is 5 * 0.5
    // - 9.81 * 0.25 / 2 = 1.27 units.
    RunFor(0.5);
    DrawCommand mid = Sparks().front();
    // v t - g t^2 / 2 at 0.5 s: 1.27 units, at 100 px per unit; straight up.
    EXPECT_NEAR(mid.center.y - born.y, 127, 6);
    EXPECT_FLOAT_EQ(mid.center.x, born.x);
    EXPECT_NEAR(mid.color.a, 0.5f, 0.03f);
    EXPECT_NEAR(mid.size.x, bornSize.x * 0.5f, bornSize.x * 0.05f);
    // Brings the age to about 1.05 s, just past the 1 s life.
    RunFor(0.55);
    EXPECT_TRUE(Sparks().empty());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticlesTest, TheSameSeedGivesTheSameSparksAndAPauseFreezesThem) {
    auto positions = [this](uint64_t seed) {
        // Seeded before the system is made, so each run draws its random numbers from the same
        // starting point.
        engine.random().Seed(seed);
        ParticleSystem& ps = Firework({1, 2, 0});
        ps.burstCount = 8;
        Frames(10);
        std::vector<float> out;
        // Folds both coordinates into one number, so a whole burst can be compared as a plain
        // list.
        for (const DrawCommand& c : Sparks()) out.push_back(c.center.x + c.center.y * 1000);
        // Removed, with one more frame run, so that the next run's Sparks does not pick up these
        // particles too.
        GameObject::Destroy(&ps.gameObject());
        Frames(1);
        return out;
    };
    auto first = positions(7);
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(first, positions(7));
    EXPECT_NE(first, positions(8));

    ParticleSystem& ps = Firework();
    Frames(2);
    auto before = Sparks();
    Time::SetTimeScale(0);
    RunFor(2);
    auto after = Sparks();
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].center, after[i].center);
    EXPECT_TRUE(ps.IsAlive());
}

TEST_F(ParticlesTest, ALoopingStreamKeepsEmittingUntilStopped) {
    ParticleSystem& ps = Firework();
    ps.burstCount = 0;
    // At 30 a second with a life of 0.5 s, about 15 are alive once the stream is steady; 2 s is
    // four lifetimes.
    ps.rateOverTime = 30;
    ps.loop = true;
    ps.startLifetime = {0.5f, 0.5f};
    RunFor(2);
    EXPECT_NEAR(ps.particleCount(), 15, 2);  // half a second's worth is alive at any time
    ps.Stop();
    // Stopping ends the emission but lets living sparks finish, and 0.6 s outlasts their 0.5 s.
    RunFor(0.6);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

}  // namespace
}  // namespace tessera
