#include "scene/screens_ahead.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/windows.h"
#include "platform/draw_list.h"
#include "tools/scenario_game.h"
#include "window_rasters.h"

namespace tessera {
namespace {

// The level-start window's pictures are asked for on the press on a level's marker, a frame
// before the release opens the window: none of the window's frames draws one from a stand-in or
// makes one anew, through its pop-in and after, on a phone and on a big phone.
TEST(ScreensAhead, TheLevelWindowsPicturesAreMadeOnThePressThatOpensIt) {
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1080, 1920}}) {
        auto backend = std::make_unique<testing::WindowRasters>();
        testing::WindowRasters& window = *backend;
        ScenarioGame game(TESSERA_SOURCE_ASSETS, std::move(backend), width, height);
        ASSERT_EQ(game.Start(), "");
        game.Wait(1);
        // The app's windows are drawn on their own overlay, above the map.
        window.watched = [](const DrawCommand& c) { return c.space == 1 && c.layer == 10; };
        ASSERT_EQ(game.Marker(1), "");
        game.Wait(0.5);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        ASSERT_TRUE(IsWindowOpen(kCanvasGlobal, "MenuPlay")) << size;
        EXPECT_GT(window.drawn, 0) << size;
        EXPECT_EQ(window.Missed(), "") << size;
    }
}

// While the level-start window shows, the level screen's HUD has its pictures made where the
// budget has room (nothing else is drawn from rasters here, so it has room for all of them): the
// level's first frames draw none of its plates, buttons and goals from a stand-in.
TEST(ScreensAhead, TheLevelScreensPicturesAreMadeWhileTheLevelWindowShows) {
    auto backend = std::make_unique<testing::WindowRasters>();
    testing::WindowRasters& window = *backend;
    // The level's own overlay.
    window.watched = [](const DrawCommand& c) { return c.space == 1 && c.layer == 5; };
    ScenarioGame game(TESSERA_SOURCE_ASSETS, std::move(backend));
    ASSERT_EQ(game.Start(), "");
    ASSERT_EQ(game.Open(1), "");
    game.Wait(0.5);
    EXPECT_GT(window.drawn, 0);
    EXPECT_EQ(window.Missed(), "");
}

}  // namespace
}  // namespace tessera
