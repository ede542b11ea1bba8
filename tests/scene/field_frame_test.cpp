#include "scene/field_frame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "../board/board_fixture.h"
#include "platform/engine.h"
#include "platform/sprite.h"
#include "window_rasters.h"
#include "tools/scenario_game.h"

namespace tessera {
namespace {

struct Cells {
    int count = 0;
    float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
};

/// Where the board's cells are drawn in the last frame, screen pixels.
Cells DrawnCells(ScenarioGame& game) {
    Cells cells;
    for (const DrawCommand& c : game.engine().lastFrame().commands()) {
        if (!c.sprite || c.sprite->name.rfind("cell_", 0) != 0) continue;
        ++cells.count;
        cells.left = std::min(cells.left, c.center.x - c.size.x / 2);
        cells.right = std::max(cells.right, c.center.x + c.size.x / 2);
        cells.top = std::max(cells.top, c.center.y + c.size.y / 2);
        cells.bottom = std::min(cells.bottom, c.center.y - c.size.y / 2);
    }
    return cells;
}

// The widest board the level files allow, reached the way a player reaches it, settles centred
// across the screen with margins and below the score bar.
TEST(FieldFrame, WidestBoardSettlesCentredBelowTheScoreBar) {
    auto folder = std::filesystem::temp_directory_path() / ("tessera-field-frame-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "1.txt") << testing::LevelText(std::vector<std::string>(9, "10 10 10 10 10 10 10 10 10"));
    {
        ScenarioGame game(TESSERA_SOURCE_ASSETS);
        ASSERT_EQ(game.Levels(folder), "");
        ASSERT_EQ(game.Start(), "");
        ASSERT_EQ(game.Open(1), "");
        game.Wait(0.5);

        const Cells cells = DrawnCells(game);
        const float width = float(game.engine().screenWidth()), height = float(game.engine().screenHeight());
        EXPECT_EQ(cells.count, 81);
        EXPECT_GT(cells.left, 0.02f * width);
        EXPECT_LT(cells.right, 0.98f * width);
        EXPECT_NEAR((cells.left + cells.right) / 2, width / 2, 1.0f);
        EXPECT_LT(cells.top, height * (1 - 200.0f / 1280));  // the score bar takes the top 200 reference pixels
    }
    std::filesystem::remove_all(folder);
}

// A window resized during a level shows the board where a level begun at the new size shows it,
// wider or narrower.
TEST(FieldFrame, AScreenResizedDuringALevelPlacesTheBoardAsALevelBegunAtThatSize) {
    struct Resize {
        int fromWidth, fromHeight, toWidth, toHeight;
    };
    for (const Resize r : {Resize{720, 1280, 1920, 1080}, Resize{1920, 1080, 720, 1280}, Resize{720, 1280, 1080, 2400}}) {
        const auto playAt = [](int width, int height, int resizedWidth, int resizedHeight) {
            ScenarioGame game(TESSERA_SOURCE_ASSETS, width, height);
            EXPECT_EQ(game.Start(), "");
            EXPECT_EQ(game.Open(1), "");
            game.engine().SetScreenSize(resizedWidth, resizedHeight);
            game.Wait(0.5);
            return DrawnCells(game);
        };
        const Cells resized = playAt(r.fromWidth, r.fromHeight, r.toWidth, r.toHeight);
        const Cells begun = playAt(r.toWidth, r.toHeight, r.toWidth, r.toHeight);
        const std::string what = std::to_string(r.fromWidth) + "x" + std::to_string(r.fromHeight) + " to " +
                                 std::to_string(r.toWidth) + "x" + std::to_string(r.toHeight);
        EXPECT_GT(resized.count, 0) << what;
        EXPECT_NEAR(resized.left, begun.left, 1.0f) << what;
        EXPECT_NEAR(resized.right, begun.right, 1.0f) << what;
        EXPECT_NEAR(resized.top, begun.top, 1.0f) << what;
        EXPECT_NEAR(resized.bottom, begun.bottom, 1.0f) << what;
    }
}

// The board slides in from off the screen. Its pictures (cells, pieces, backing, outline) are asked
// for ahead, at the sizes they are drawn at, while it is still off the screen: no frame that shows
// it draws one from a stand-in or makes one anew, breathing pieces included.
TEST(FieldFrame, TheBoardsPicturesAreMadeBeforeItShows) {
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        auto backend = std::make_unique<testing::WindowRasters>();
        testing::WindowRasters& window = *backend;
        window.watched = [](const DrawCommand& c) {
            for (const char* part : {"cell_", "item_", "outline_", "board_backing"})
                if (c.sprite->name.rfind(part, 0) == 0) return true;
            return false;
        };
        ScenarioGame game(TESSERA_SOURCE_ASSETS, std::move(backend), width, height);
        ASSERT_EQ(game.Start(), "");
        ASSERT_EQ(game.Open(1), "");
        game.Wait(1);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        EXPECT_GT(window.drawn, 0) << size;
        EXPECT_EQ(window.Missed(), "") << size;
    }
}

}  // namespace
}  // namespace tessera
