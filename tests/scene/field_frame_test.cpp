#include "scene/field_frame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "../board/board_fixture.h"
#include "platform/engine.h"
#include "tools/scenario_game.h"

namespace tessera {
namespace {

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

        float left = 1e9f, right = -1e9f, top = -1e9f;
        int cells = 0;
        for (const DrawCommand& c : game.engine().lastFrame().commands()) {
            if (!c.sprite || c.sprite->name.rfind("cell_", 0) != 0) continue;
            ++cells;
            left = std::min(left, c.center.x - c.size.x / 2);
            right = std::max(right, c.center.x + c.size.x / 2);
            top = std::max(top, c.center.y + c.size.y / 2);
        }
        const float width = float(game.engine().screenWidth()), height = float(game.engine().screenHeight());
        EXPECT_EQ(cells, 81);
        EXPECT_GT(left, 0.02f * width);
        EXPECT_LT(right, 0.98f * width);
        EXPECT_NEAR((left + right) / 2, width / 2, 1.0f);
        EXPECT_LT(top, height * (1 - 200.0f / 1280));  // the score bar takes the top 200 reference pixels
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tessera
