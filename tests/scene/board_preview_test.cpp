/*
 * Builds the board preview from level files written to a temporary folder and judges it by the
 * sprites drawn in the last frame. The fixture registers the sprite names with a plain 82 by 82
 * size and points the engine's resources at that folder; each test then calls BuildBoardPreview,
 * runs frames and reads the draw commands. One test covers a 9 by 9 board, the other a level
 * number with no file behind it.
 */
#include "scene/board_preview.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "../board/board_fixture.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace tessera {
namespace {

class BoardPreviewTest : public testing::EngineTest {
protected:
    BoardPreviewTest() {
        for (const char* name :
             {"cell_1", "cell_2", "block", "block_double", "wire", "solid_block", "undestroyable", "thriving",
              "arrow_ingredients", "outline_straight", "outline_inner", "outline_outer"})
            engine.sprites().Add(name, {82, 82});
        std::filesystem::create_directories(folder);
        engine.resources().SetLevelFolder(folder);
    }
    ~BoardPreviewTest() override { std::filesystem::remove_all(folder); }

    // In-class initialisers run before the constructor body, so the path is ready when the folder
    // is created. The test's name in it keeps two tests running side by side out of each other's
    // files.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tessera-preview-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(BoardPreviewTest, WidestBoardSettlesCentredOnAPortraitScreenWithMargins) {
    std::vector<std::string> rows(9, "10 10 10 10 10 10 10 10 10");
    std::ofstream(folder / "12.txt") << testing::LevelText(rows);
    engine.scene().RegisterScene("board-preview", [] { ASSERT_TRUE(BuildBoardPreview(12)); });
    engine.scene().BuildSceneNow("board-preview");
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->orthographicSize, 6.5f);
    RunFor(1.0);  // the entry slide has ended

    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    int cells = 0;
    for (const DrawCommand& c : engine.lastFrame().commands()) {
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test: cell_1 and cell_2 count, block and outline sprites do not.
        if (!c.sprite || c.sprite->name.rfind("cell_", 0) != 0) continue;
        ++cells;
        left = std::min(left, c.center.x - c.size.x / 2);
        right = std::max(right, c.center.x + c.size.x / 2);
        bottom = std::min(bottom, c.center.y - c.size.y / 2);
        top = std::max(top, c.center.y + c.size.y / 2);
    }
    EXPECT_EQ(cells, 81);
    const float width = float(engine.screenWidth()), height = float(engine.screenHeight());
    EXPECT_GT(left, 0.02f * width);
    EXPECT_LT(right, 0.98f * width);
    EXPECT_NEAR((left + right) / 2, width / 2, 1.0f);
    EXPECT_NEAR((bottom + top) / 2, height / 2, 1.0f);
}

TEST_F(BoardPreviewTest, ALevelThatCannotLoadLeavesAnEmptyScreen) {
    auto previous = SetLogSink([](const std::string&) {});
    EXPECT_FALSE(BuildBoardPreview(99));
    SetLogSink(previous);
    Frames(1);
    EXPECT_NE(Camera::main(), nullptr);
    EXPECT_TRUE(engine.lastFrame().commands().empty());
}

}  // namespace
}  // namespace tessera
