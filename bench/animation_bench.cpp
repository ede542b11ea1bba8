// What animating a busy board costs: 500 animators (about six boards' worth of pieces and their
// effects) each advancing a clip that moves scale and colour, with transitions checked every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace tessera {
namespace {

// Builds a looping pulse clip and a short squash clip, joins them in one controller, and times
// frames in which 500 animators use that same controller. The timed loop sets "stop" on the next
// animator in turn, which is the condition leading from "pulse" to "stop"; a transition without
// conditions leads back. The pulse clip's event and the method that Beat exposes share a name,
// which ties the clip to the counter.
ControllerPtr PulsingPiece() {
    auto pulse = std::make_shared<AnimationClip>("pulse", true);
    pulse->SetCurve("", AnimatedProperty::LocalScaleX, {{0, 1}, {0.4f, 1.08f}, {0.8f, 1}})
        .SetCurve("", AnimatedProperty::LocalScaleY, {{0, 1}, {0.4f, 0.94f}, {0.8f, 1}})
        .SetCurve("", AnimatedProperty::ColorA, {{0, 1}, {0.4f, 0.8f}, {0.8f, 1}})
        .AddEvent(0.8f, "Beat");
    auto squash = std::make_shared<AnimationClip>("stop");
    squash->SetCurve("", AnimatedProperty::LocalScaleY, {{0, 0.8f}, {0.15f, 1}});
    auto c = std::make_shared<AnimatorController>("bench");
    c->AddState("pulse", pulse)
        .AddState("stop", squash)
        .AddTransition("pulse", "stop", {AnimatorCondition::Trigger("stop")})
        .AddTransition("stop", "pulse", {}, true)
        .AddAnyStateTransition("pulse", {AnimatorCondition::Trigger("appear")})
        .AddTransition("pulse", "stop", {AnimatorCondition::IntEquals("color", 99)});
    return c;
}

struct Beat : Behaviour {
    int beats = 0;
    Beat() {
        Expose("Beat", [this] { ++beats; });
    }
};

void BM_FrameOf500Animators(benchmark::State& state) {
    Engine engine;
    engine.sprites().Add("piece", {80, 80});
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>().orthographicSize = 6.5f;
    ControllerPtr controller = PulsingPiece();
    std::vector<Animator*> animators;
    for (int i = 0; i < 500; ++i) {
        GameObject* o = GameObject::Create("item");
        // Nine pieces to a row: i = 10 gives column 1, row 1, so (0.82, -0.82). The row relies on
        // i / 9 being an integer division before the cast.
        o->transform().localPosition = {float(i % 9) * 0.82f, -float(i / 9) * 0.82f, 0};
        o->AddComponent<SpriteRenderer>().SetSprite("piece");
        o->AddComponent<Beat>();
        animators.push_back(&o->AddComponent<Animator>(controller));
    }
    // One untimed frame keeps first-frame work out of the measurement.
    engine.Frame(1.0 / 60.0);
    size_t next = 0;
    for (auto _ : state) {
        // The index wraps by the modulo, so a given animator is triggered once in 500 frames,
        // about 8.3 s of game time.
        animators[next++ % animators.size()]->SetTrigger("stop");  // a landing somewhere every frame
        engine.Frame(1.0 / 60.0);
    }
    state.counters["animators"] = double(animators.size());
}
BENCHMARK(BM_FrameOf500Animators);

}  // namespace
}  // namespace tessera
