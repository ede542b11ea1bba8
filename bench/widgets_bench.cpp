// What the overlay costs: drawing a screen full of windows, and the pointer test the game asks every
// frame, with a busy level of 500 pieces in the scene that the test walks past.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/text.h"
#include "platform/widget_input.h"

namespace tessera {
namespace {

// Twelve windows of a frame, a title, and ten buttons with labels each: about 400 widgets.
void BuildWindows(Engine& engine) {
    engine.sprites().Add("panel", {600, 700});
    for (int i = 0; i < 500; ++i) GameObject::Create("item");
    GameObject* canvas = GameObject::Create("CanvasGlobal");
    canvas->AddComponent<Canvas>();
    for (int w = 0; w < 12; ++w) {
        GameObject* window = GameObject::Create("Window" + std::to_string(w), canvas);
        RectTransform::Of(*window).size = {600, 700};
        window->AddComponent<Image>().SetSprite("panel");
        window->AddComponent<Text>().text = "Title";
        for (int b = 0; b < 10; ++b) {
            GameObject* button = GameObject::Create("Button", window);
            RectTransform::Of(*button).size = {200, 60};
            button->transform().localPosition = {0, float(b * 64 - 300), 0};
            button->AddComponent<Image>();
            button->AddComponent<Button>();
            GameObject* label = GameObject::Create("Label", button);
            RectTransform::Of(*label).FillParent();
            label->AddComponent<Text>().text = "Buy";
        }
    }
}

void BM_DrawTwelveOpenWindows(benchmark::State& state) {
    Engine engine;
    BuildWindows(engine);
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.counters["commands"] = double(engine.lastFrame().commands().size());
}
BENCHMARK(BM_DrawTwelveOpenWindows);

void BM_IsPointerOverWidget(benchmark::State& state) {
    Engine engine;
    BuildWindows(engine);
    engine.input().Queue({.type = InputEvent::Type::PointerMove, .position = {10, 10}});  // over nothing
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) benchmark::DoNotOptimize(IsPointerOverWidget());
}
BENCHMARK(BM_IsPointerOverWidget);

}  // namespace
}  // namespace tessera
