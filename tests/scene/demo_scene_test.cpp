/*
 * Runs the demo scene through one button press without a window or real time. Half a second of
 * frames sets the ring turning and the clock counting, then a queued pointer press and release on
 * the Reverse button must turn the ring back. The last frame's draw commands show what is on
 * screen.
 */
#include "scene/demo_scene.h"

#include <algorithm>

#include "engine_fixture.h"
#include "platform/game_object.h"
#include "platform/text.h"
#include "platform/widget.h"

namespace tessera {
namespace {

TEST(DemoScene, PiecesCircleTheClockRunsAndTheButtonTurnsThemBack) {
    Engine engine;
    std::vector<std::string> errors;
    engine.sprites().LoadFolder(std::filesystem::path(TESSERA_SOURCE_ASSETS) / "sprites", errors);
    RegisterDemoScene(engine.scene());
    engine.scene().BuildSceneNow("demo");
    auto angle = [] { return GameObject::Find("Ring")->transform().localRotation; };
    // Thirty steps of 1/60 s make exactly the half second that the clock must show as "0.5 s".
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    float turned = angle();
    EXPECT_GT(turned, 0) << "counter-clockwise at first";
    EXPECT_EQ(GameObject::Find("Canvas/Clock")->GetComponent<Text>()->text, "0.5 s");

    auto at = ScreenPointOf(*GameObject::Find("Canvas/Reverse"));
    ASSERT_TRUE(at);
    engine.input().Queue({InputEvent::Type::PointerDown, *at});
    engine.Frame(1.0 / 60);
    // The release goes into a later frame than the press, as a real click would.
    engine.input().Queue({InputEvent::Type::PointerUp, *at});
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    EXPECT_LT(angle(), turned) << "and back the other way after the click";

    const auto& frame = engine.lastFrame().commands();
    EXPECT_EQ(std::count_if(frame.begin(), frame.end(), [](const DrawCommand& c) { return c.sprite != nullptr; }), 7)
        << "six pieces and the button";
}

}  // namespace
}  // namespace tessera
