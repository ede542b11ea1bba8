// How much a frame of the engine itself costs: resuming many waiting routines, and a scene the size
// of a busy level.
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/camera.h"

namespace tessera {
namespace {

// Measures Engine::Frame under two loads: one component owning many endless routines that wait for
// the next frame, and 500 sprites under one parent that each change their transform in Update and
// in a routine. Both scenes are filled before timing starts, and neither loop adds or removes
// objects, so the load stays level from one iteration to the next.
struct Ticker : Behaviour {
    int ticks = 0;
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

void BM_ResumeWaitingRoutines(benchmark::State& state) {
    Engine engine;
    auto& owner = GameObject::Create("owner")->AddComponent<Ticker>();
    // All 10000 routines belong to one component and add to the same ticks field, so the work per
    // resumption is a single increment and the rest is the engine's own cost.
    for (int i = 0; i < state.range(0); ++i) owner.StartCoroutine(owner.Loop());
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.counters["routines"] = double(state.range(0));
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10000);

struct Wobble : Behaviour {
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        transform().localRotation = phase * 10;
    }
    Routine Breathe() {
        for (;;) {
            // Cycles through ten widths, from 1.00 at frame count 0 to 1.09 at 9, so the scale
            // keeps changing without growing.
            transform().localScale.x = 1 + 0.01f * float(Time::frameCount() % 10);
            co_await WaitForFixedUpdate();
        }
    }
    void Start() override { StartCoroutine(Breathe()); }
};

void BM_HeadlessFrameOf500Objects(benchmark::State& state) {
    Engine engine;
    engine.sprites().Add("piece", {80, 80});
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>().orthographicSize = 6.5f;
    GameObject* field = GameObject::Create("GameField");
    for (int i = 0; i < 500; ++i) {
        GameObject* o = GameObject::Create("item", field);
        o->tag = "Item";
        o->transform().localPosition = {float(i % 9) * 0.82f, -float(i / 9) * 0.82f, 0};
        o->AddComponent<SpriteRenderer>().SetSprite("piece");
        o->AddComponent<Wobble>();
    }
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_HeadlessFrameOf500Objects);

}  // namespace
}  // namespace tessera
