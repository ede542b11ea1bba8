#include "scene/board_templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdl/sprite_rasters.h"
#include "platform/sprite.h"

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

}  // namespace
}  // namespace tessera
