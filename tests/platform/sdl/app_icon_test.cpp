/*
 * Draws the app icon's SVG into PNG files and onto a window, and checks both success and failure.
 * Written files are decoded again and judged by their size and by the alpha of a corner and the
 * middle. Failures are judged by the return value and the error text, and for PNGs also by no file
 * being left.
 */
#include "platform/sdl/app_icon.h"

#include <fstream>

#include "sdl_test_support.h"

namespace tessera {
namespace {

using namespace tessera::testing;

class AppIconTest : public ScratchTest {};

SDL_Color PixelAt(SDL_Surface* surface, int x, int y) {
    // The conversion fixes the byte order to red, green, blue, alpha, whatever format the surface
    // had. Rows are found by pitch, which is in bytes and can exceed width * 4. x and y must lie
    // inside the surface.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(AppIconTest, EverySideIsWrittenAsASquarePngOfThatSideThatShowsTheTile) {
    std::string error;
    const std::vector<int> sides = {16, 48, 256};
    ASSERT_TRUE(WriteAppIconPngs(AppIconFile(kAssets), scratch / "icons", sides, error)) << error;
    for (int side : sides) {
        SurfacePtr png(IMG_Load((scratch / "icons" / (std::to_string(side) + ".png")).string().c_str()));
        ASSERT_TRUE(png) << side;
        EXPECT_EQ(png->w, side);
        EXPECT_EQ(png->h, side);
        // The tile's corners are rounded off, so the desktop's background shows there; the tile is solid.
        EXPECT_EQ(PixelAt(png.get(), 0, 0).a, 0) << side;
        EXPECT_EQ(PixelAt(png.get(), side / 2, side / 2).a, 255) << side;
    }
}

TEST_F(AppIconTest, AnIconThatCannotBeDrawnIsOneSentenceNamingTheFile) {
    std::ofstream(scratch / "wide.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                                           R"(<rect width="40" height="20" fill="#f00"/></svg>)";
    // The first two cases ask for one pixel beyond each limit: a message with 7 means the smallest
    // side is 8, and 1025 means the largest is 1024.
    struct Case {
        std::filesystem::path svg;
        int side;
        std::string says;
    } cases[] = {
        {AppIconFile(kAssets), kMinIconSide - 1, "cannot be drawn at 7 pixels"},
        {AppIconFile(kAssets), kMaxIconSide + 1, "cannot be drawn at 1025 pixels"},
        {scratch / "missing.svg", 32, "cannot be read"},
        {scratch / "wide.svg", 32, "is not square"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WriteAppIconPngs(c.svg, scratch / "out", {c.side}, error)) << c.says;
        EXPECT_NE(error.find(c.svg.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(scratch / "out" / (std::to_string(c.side) + ".png"))) << c.says;
    }
}

TEST_F(AppIconTest, AWindowTakesTheIconAndAMissingIconLeavesItUsable) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    WindowPtr window(SDL_CreateWindow("Tessera", 0, 0, 90, 160, SDL_WINDOW_HIDDEN));
    ASSERT_TRUE(window) << SDL_GetError();
    std::string error;
    EXPECT_TRUE(SetWindowIcon(window.get(), kAssets, error)) << error;
    EXPECT_FALSE(SetWindowIcon(window.get(), scratch, error));
    EXPECT_NE(error.find("tessera.svg"), std::string::npos) << error;
    // The window is destroyed before the video subsystem it belongs to is shut down.
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace tessera
