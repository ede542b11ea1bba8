#include "platform/sdl/text_rasters.h"

#include <cmath>

#include "platform/draw_list.h"
#include "platform/sdl/font_metrics.h"
#include "platform/sdl/ttf_session.h"
#include "platform/text_metrics.h"
#include "sdl_test_support.h"

namespace tessera {
namespace {

using namespace tessera::testing;

class TextRastersTest : public ::testing::Test {
protected:
    TextRastersTest() {
        UseOffscreenDrivers();
        std::string error;
        EXPECT_TRUE(ReadGameFonts(kAssets, font, error)) << error;
    }
    DrawCommand Text(std::string text) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Text;
        c.text = std::move(text);
        c.fontSize = 24;
        return c;
    }
    TtfSession ttf;
    FontFaces font;
    SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(target.get())};
};

TEST_F(TextRastersTest, AScoreThatChangesEveryFrameKeepsTheCacheBounded) {
    TextRasters texts(renderer.get(), font, 16);
    for (int score = 0; score < 500; score += 7) {
        DrawCommand c = Text(std::to_string(score));
        c.fontSize = float(20 + score % 9);  // a score label that also pulses
        ASSERT_TRUE(texts.Get(c));
        EXPECT_LE(texts.size(), 16u);
    }
}

// The same words in the two faces are two pictures, each as wide as layout measures them in its
// own face: the display face is the narrower, so a title laid out for it is not cut short.
TEST_F(TextRastersTest, EachFaceDrawsTheWordsAsLayoutMeasuresThem) {
    TextRasters texts(renderer.get(), font);
    std::string error;
    ASSERT_TRUE(InstallFontMetrics(kAssets, error)) << error;
    DrawCommand body = Text("Level 12"), display = Text("Level 12");
    body.fontSize = display.fontSize = 40;
    display.face = FontFace::Display;
    const Raster* plain = texts.Get(body);
    const Raster* titled = texts.Get(display);
    ASSERT_TRUE(plain && titled);
    EXPECT_NE(plain, titled);
    EXPECT_LT(titled->width, plain->width * 0.9f);
    for (const auto& [face, raster] : {std::pair{FontFace::Body, plain}, std::pair{FontFace::Display, titled}})
        EXPECT_NEAR(TextWidth("Level 12", 40, face), float(raster->width), 3) << int(face);
}

// Texts not drawn lately go once they pass the byte budget, and after ten seconds whatever the
// budget; what the last frames drew stays.
TEST_F(TextRastersTest, UndrawnTextsGoBeyondTheBudgetOrWhenLongUnseen) {
    DrawCommand big = Text("A long line of words");
    big.fontSize = 40;
    TextRasters probe(renderer.get(), font);
    const Raster* one = probe.Get(big);
    ASSERT_TRUE(one);
    const size_t bytesOfOne = size_t(one->width) * size_t(one->height) * 4;
    TextRasters texts(renderer.get(), font, 96, bytesOfOne * 3);
    for (int i = 0; i < 6; ++i) {
        DrawCommand c = big;
        c.text += std::to_string(i);
        ASSERT_TRUE(texts.Get(c));
    }
    EXPECT_EQ(texts.size(), 6u) << "what one frame draws is kept through it";
    texts.BeginFrame();
    texts.BeginFrame();
    texts.BeginFrame();
    EXPECT_LE(texts.size(), 3u) << "undrawn, they keep to the budget";
    DrawCommand small = Text("1");
    ASSERT_TRUE(texts.Get(small));
    for (uint64_t frame = 0; frame <= TextRasters::kUndrawnFrames; ++frame) texts.BeginFrame();
    EXPECT_EQ(texts.size(), 0u) << "and go when unseen for ten seconds";
}

TEST_F(TextRastersTest, AFadingTextReusesItsTextureAndAChangedLookMakesANewOne) {
    TextRasters texts(renderer.get(), font);
    DrawCommand c = Text("Level 12");
    const Raster* solid = texts.Get(c);
    ASSERT_TRUE(solid);
    for (float alpha : {0.8f, 0.4f, 0.1f}) {
        c.color.a = alpha;
        EXPECT_EQ(texts.Get(c), solid);
    }
    c.outline = Color::Black();
    c.outlineWidth = 2;
    const Raster* outlined = texts.Get(c);
    ASSERT_TRUE(outlined);
    EXPECT_EQ(outlined->width, solid->width + 4) << "the outline adds its width on both sides";
    EXPECT_EQ(texts.size(), 2u);
}

// A label popping in is drawn at a new size every frame: it is made a few times on the way, each
// shown scaled to the size asked, and gets its own texture once its size holds still.
TEST_F(TextRastersTest, ATextGrowingFrameByFrameIsMadeAFewTimesAndExactlyOnceItHolds) {
    TextRasters texts(renderer.get(), font);
    TextRasters exact(renderer.get(), font);
    DrawCommand c = Text("Level 1");
    for (int frame = 0; frame < 12; ++frame) {
        texts.BeginFrame();
        c.fontSize = float(40 + 4 * frame);
        float scale = 0;
        const Raster* shown = texts.Get(c, &scale);
        ASSERT_TRUE(shown);
        const Raster* own = exact.Get(c);
        ASSERT_TRUE(own);
        EXPECT_NEAR(float(shown->height) * scale, float(own->height), float(own->height) * 0.05f) << c.fontSize;
    }
    EXPECT_LE(texts.size(), 6u) << "a few textures on the way from 40 to 84 pixels, not twelve";
    float scale = 0;
    texts.BeginFrame();
    texts.Get(c, &scale);
    EXPECT_NE(scale, 1.0f) << "just settled, it still shows a near size";
    for (int still = 0; still < 12; ++still) {
        texts.BeginFrame();
        texts.Get(c, &scale);
    }
    EXPECT_EQ(scale, 1.0f) << "holding still, it has its own size";
}

// In a live window a text at a size no font is open for (every glyph rendered anew) is rendered
// by a worker and shows a frame later; a text that holds its size then changes its words at once.
TEST_F(TextRastersTest, InTheBackgroundANewSizeComesAFrameLaterAndNewWordsAtThatSizeAtOnce) {
    TextRasters texts(renderer.get(), font, TextRasters::kDefaultCapacity, TextRasters::kDefaultBudgetBytes, true);
    DrawCommand score = Text("120");
    float scale = 0;
    texts.BeginFrame();
    EXPECT_EQ(texts.Get(score, &scale), nullptr) << "the worker renders it";
    texts.FinishPending();
    texts.BeginFrame();
    const Raster* shown = texts.Get(score, &scale);
    ASSERT_TRUE(shown);
    EXPECT_EQ(scale, 1.0f);
    score.text = "130";
    EXPECT_TRUE(texts.Get(score, &scale)) << "its size has fonts open now";

    DrawCommand title = Text("Level 1");
    title.fontSize = 60;
    texts.BeginFrame();
    EXPECT_EQ(texts.Get(title, &scale), nullptr);
    texts.Clear();
    texts.FinishPending();
    texts.BeginFrame();
    EXPECT_EQ(texts.Get(title, &scale), nullptr) << "what was rendering when the textures went is asked for again";
    texts.FinishPending();
    EXPECT_TRUE(texts.Get(title, &scale));
}

TEST_F(TextRastersTest, NothingToDrawGivesNoTexture) {
    TextRasters texts(renderer.get(), font);
    EXPECT_FALSE(texts.Get(Text("")));
    DrawCommand tiny = Text("x");
    tiny.fontSize = 0.2f;
    EXPECT_FALSE(texts.Get(tiny));
    EXPECT_EQ(texts.size(), 0u);
}

TEST(ReadFontFile, NamesAFileThatIsNoFont) {
    UseOffscreenDrivers();
    TtfSession ttf;
    std::vector<unsigned char> bytes;
    std::string error;
    EXPECT_FALSE(ReadFontFile(kData / "marker.svg", bytes, error));
    EXPECT_NE(error.find("marker.svg"), std::string::npos) << error;
    EXPECT_FALSE(ReadFontFile(kData / "no-such.ttf", bytes, error));
    EXPECT_NE(error.find("no-such.ttf"), std::string::npos) << error;
}

}  // namespace
}  // namespace tessera
