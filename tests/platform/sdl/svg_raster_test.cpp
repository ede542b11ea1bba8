#include "platform/sdl/svg_raster.h"

#include <fstream>

#include "platform/svg_root.h"
#include "sdl_test_support.h"

namespace tessera {
namespace {

using namespace tessera::testing;

class SvgRasterTest : public ScratchTest {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::ofstream(scratch / name) << text;
        return scratch / name;
    }
};

// A big picture is rasterised a band of rows at a time; the bands put together are the picture
// rasterised whole, for a file the bands are cut from by its view box (gradients, strokes,
// dashes) and for one whose root gives its size in centimetres, which is cut from the whole.
TEST_F(SvgRasterTest, BandsPutTogetherMakeTheWholePicture) {
    const std::filesystem::path inCentimetres = Write(
        "centimetres.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="2cm" height="3cm" viewBox="0 0 20 30">)"
        R"(<circle cx="10" cy="15" r="9" fill="#3080c0" stroke="#102040" stroke-width="2"/></svg>)");
    struct Case {
        std::filesystem::path file;
        int width, height, bandRows;
    };
    const Case cases[] = {
        {kAssets / "sprites" / "window_frame.svg", 431, 503, 64},
        {kAssets / "sprites" / "map_land_1.svg", 300, 488, 100},
        {inCentimetres, 76, 114, 25},
    };
    for (const Case& c : cases) {
        std::string error;
        SurfacePtr whole = RasteriseSvg(c.file, c.width, c.height, error);
        ASSERT_TRUE(whole) << c.file << ": " << error;
        int differing = 0, worst = 0;
        for (int top = 0; top < whole->h; top += c.bandRows) {
            const int rows = std::min(c.bandRows, whole->h - top);
            SurfacePtr band = RasteriseSvgRows(c.file, c.width, whole->h, top, rows, error);
            ASSERT_TRUE(band) << c.file << ": " << error;
            ASSERT_EQ(band->w, whole->w) << c.file;
            ASSERT_EQ(band->h, rows) << c.file;
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < whole->w * 4; ++x) {
                    const int a = static_cast<const Uint8*>(band->pixels)[y * band->pitch + x];
                    const int b = static_cast<const Uint8*>(whole->pixels)[(top + y) * whole->pitch + x];
                    differing += std::abs(a - b) > 2;
                    worst = std::max(worst, std::abs(a - b));
                }
        }
        // An edge falling exactly on one of the rasteriser's five sample lines in a pixel row may
        // round the other way: one sample's worth, on a few pixels.
        EXPECT_LE(differing, whole->w * whole->h / 200) << c.file;
        EXPECT_LE(worst, 255 / 5 + 2) << c.file;
    }
}

TEST(SvgRowsDocument, CutsOnlyRootsWhoseLayoutItKnows) {
    struct Case {
        const char* root;
        bool cut;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)", true},
        {R"(<svg viewBox="10,5,40,20">)", true},
        {R"(<svg width="40px" height="20px" viewBox="0 0 80 40" preserveAspectRatio="xMinYMin">)", true},
        {R"(<svg width="40" height="20">)", false},                        // no view box
        {R"(<svg width="4cm" height="2cm" viewBox="0 0 40 20">)", false},  // not in pixels
        {R"(<svg width="40" height="40" viewBox="0 0 40 20">)", false},    // drawn centred in a square
        {R"(<svgx viewBox="0 0 40 20">)", false},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("<?xml version=\"1.0\"?>\n") + c.root + "<rect width=\"4\" height=\"4\"/></svg>";
        const std::optional<std::string> band = SvgRowsDocument(text, 80, 40, 10, 20);
        EXPECT_EQ(band.has_value(), c.cut) << c.root;
        if (!band) continue;
        const std::string_view root = SvgRootTag(*band);
        EXPECT_EQ(SvgAttribute(root, "width"), "80") << c.root;
        EXPECT_EQ(SvgAttribute(root, "height"), "20") << c.root;
        EXPECT_EQ(SvgAttribute(root, "preserveAspectRatio"), "none") << c.root;
        EXPECT_NE(band->find("<rect width=\"4\" height=\"4\"/>"), std::string::npos) << "the drawing stays";
    }
    const std::string plain = R"(<svg viewBox="0 0 40 20"></svg>)";
    EXPECT_FALSE(SvgRowsDocument(plain, 80, 40, 30, 20)) << "rows beyond the picture";
    EXPECT_FALSE(SvgRowsDocument(plain, 80, 40, 0, 0)) << "no rows";
}

}  // namespace
}  // namespace tessera
