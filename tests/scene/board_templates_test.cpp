#include "scene/board_templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/sdl/sprite_rasters.h"
#include "platform/sprite.h"
#include "tools/scenario_game.h"

namespace tessera {
namespace {

// The outline's straight bars, hole corners and board corners meet edge to edge, so each piece
// must come out of its raster at exactly its own shape: a raster that leaves part of itself empty
// (uniform scale, sides rounded up to whole pixels) draws the bar thinner and shifted, and the
// edge steps where a straight bar meets a corner.
TEST(BoardTemplates, OutlinePiecesKeepTheirShapeAtEveryBoardScale) {
    SpriteLibrary sprites;
    std::vector<std::string> errors;
    sprites.LoadFolder(std::string(TESSERA_SOURCE_ASSETS) + "/sprites", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    for (const char* name : {"outline_straight", "outline_inner", "outline_outer"}) {
        const Sprite* sprite = sprites.Get(name);
        ASSERT_TRUE(sprite) << name;
        const Vec2 svg = sprite->pixelSize;
        // Screen pixels per SVG pixel, from a small phone board to a large tablet one.
        for (float scale = 0.5f; scale <= 3.0f; scale += 0.01f) {
            const Vec2 shown = svg * scale;
            const RasterSize raster = RasterSizeFor(svg, shown);
            // The rasteriser fills the raster at the smaller of the two side ratios.
            const float filled = std::min(float(raster.width) / svg.x, float(raster.height) / svg.y);
            const float emptyX = (float(raster.width) - svg.x * filled) * shown.x / float(raster.width);
            const float emptyY = (float(raster.height) - svg.y * filled) * shown.y / float(raster.height);
            EXPECT_LT(std::max(emptyX, emptyY), 0.5f) << name << " at scale " << scale;
        }
    }
}

// The backdrop never shows through the board, not even through its holes: an opaque backing as big
// as the board is drawn under its cells (level 3 has holes among them).
TEST(BoardTemplates, AnOpaqueBackingLiesUnderTheWholeBoard) {
    ScenarioGame game(TESSERA_SOURCE_ASSETS, 1080, 1920);
    ASSERT_EQ(game.Start(), "");
    game.Key(Key::U);  // every level open
    game.Wait(0.1);
    ASSERT_EQ(game.Open(3), "");
    game.Wait(0.5);
    std::vector<DrawCommand> frame = game.engine().lastFrame().commands();
    const auto cells = std::count_if(frame.begin(), frame.end(),
                                     [](const DrawCommand& c) { return c.sprite && c.sprite->name.rfind("cell_", 0) == 0; });
    const auto backing = std::find_if(frame.begin(), frame.end(),
                                      [](const DrawCommand& c) { return c.sprite && c.sprite->name == "board_backing"; });
    ASSERT_NE(backing, frame.end());
    ASSERT_GT(cells, 0);
    EXPECT_EQ(backing->color.a, 1.0f);
    for (auto c = frame.begin(); c != frame.end(); ++c) {
        if (!c->sprite || c->sprite->name.rfind("cell_", 0) != 0) continue;
        EXPECT_LT(backing - frame.begin(), c - frame.begin()) << "a cell is drawn under the backing";
        for (float dx : {-0.5f, 0.5f})
            for (float dy : {-0.5f, 0.5f}) {
                const Vec2 corner = c->center + Vec2{c->size.x * dx, c->size.y * dy} - backing->center;
                EXPECT_LE(std::abs(corner.x), backing->size.x / 2 + 1) << "a cell reaches past the backing";
                EXPECT_LE(std::abs(corner.y), backing->size.y / 2 + 1) << "a cell reaches past the backing";
            }
    }
}

}  // namespace
}  // namespace tessera
