/*
 * Builds the title scene on a bare engine, checks that its art is drawn without any logged
 * complaint, and then clicks Play to see the callback run and the loading sign appear.
 */
#include "scene/title_scene.h"

#include <algorithm>

#include "engine_fixture.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/widget.h"

namespace tessera {
namespace {

TEST(TitleScene, ShowsItsArtAndPlayStartsTheGame) {
    Engine engine(EngineConfig{.assetRoot = TESSERA_SOURCE_ASSETS});
    std::vector<std::string> errors;
    // Sprites are loaded before the scene is built, so that the names it uses can be found.
    engine.sprites().LoadFolder(std::filesystem::path(TESSERA_SOURCE_ASSETS) / "sprites", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    std::vector<std::string> logged;
    auto previous = SetLogSink([&](const std::string& line) { logged.push_back(line); });
    int played = 0;
    RegisterTitleScene(engine.scene(), [&] { ++played; });
    engine.scene().BuildSceneNow("title");
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
    // The sink writes into a local vector, so the previous one goes back before a failing
    // assertion can leave the test.
    SetLogSink(previous);
    EXPECT_TRUE(logged.empty()) << logged.front();  // every sprite it names exists

    const auto& frame = engine.lastFrame().commands();
    EXPECT_TRUE(std::any_of(frame.begin(), frame.end(), [](const DrawCommand& c) { return c.text == "Tessera"; }));
    EXPECT_GE(std::count_if(frame.begin(), frame.end(), [](const DrawCommand& c) { return c.sprite != nullptr; }), 8);

    auto at = ScreenPointOf(*GameObject::Find("CanvasGlobal/Play"));
    ASSERT_TRUE(at);
    // Press and release are given a frame each, as a real click would be, and must start the game
    // exactly once.
    engine.input().Queue({InputEvent::Type::PointerDown, *at});
    engine.Frame(1.0 / 60);
    engine.input().Queue({InputEvent::Type::PointerUp, *at});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(GameObject::Find("CanvasGlobal/Play/Loading")->activeSelf());
}

}  // namespace
}  // namespace tessera
