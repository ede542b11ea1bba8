#include "platform/sdl/frame_renderer.h"

#include "platform/sdl/ttf_session.h"

#include "sdl_test_support.h"

namespace tessera {
namespace {

using namespace tessera::testing;

class FrameRendererTest : public ScratchTest {
protected:
    Sprite marker = Marker();

    DrawCommand MarkerAt(Vec2 center) {
        DrawCommand c;
        c.sprite = &marker;
        c.center = center;
        c.size = {40, 40};
        return c;
    }
    Picture Draw(const DrawList& frame, int width = 120, int height = 100) {
        return Picture(frame, width, height, scratch / "frame.png");
    }
};

TEST_F(FrameRendererTest, SpriteLandsWhereItsCommandSaysCountingFromTheBottomLeft) {
    DrawList frame;
    frame.background = Color::Black();
    frame.Add(MarkerAt({30, 25}));
    Picture picture = Draw(frame);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.width(), 120);
    EXPECT_EQ(picture.height(), 100);
    EXPECT_TRUE(Near(picture.At(20, 35), kRed));     // top-left quarter, above the centre
    EXPECT_TRUE(Near(picture.At(40, 15), kYellow));  // bottom-right quarter
    EXPECT_TRUE(Near(picture.At(30, 75), kBlack));   // well above the sprite
    EXPECT_TRUE(Near(picture.At(90, 25), kBlack));   // to its right
}

TEST_F(FrameRendererTest, RotationTurnsCounterClockwiseAndFlipsMirrorBeforeTurning) {
    struct Case {
        const char* name;
        float rotation;
        bool flipX, flipY;
        Rgb topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"as drawn", 0, false, false, kRed, kGreen, kBlue, kYellow},
        {"quarter turn left", 90, false, false, kGreen, kYellow, kRed, kBlue},
        {"quarter turn right", -90, false, false, kBlue, kRed, kYellow, kGreen},
        {"mirrored left to right", 0, true, false, kGreen, kRed, kYellow, kBlue},
        {"upside down", 0, false, true, kBlue, kYellow, kRed, kGreen},
        {"mirrored, then a quarter turn left", 90, true, false, kRed, kBlue, kGreen, kYellow},
    };
    for (const Case& c : cases) {
        DrawList frame;
        DrawCommand command = MarkerAt({60, 50});
        command.rotation = c.rotation;
        command.flipX = c.flipX;
        command.flipY = c.flipY;
        frame.Add(command);
        Picture picture = Draw(frame);
        ASSERT_TRUE(picture.ok());
        EXPECT_TRUE(Near(picture.At(50, 60), c.topLeft)) << c.name;
        EXPECT_TRUE(Near(picture.At(70, 60), c.topRight)) << c.name;
        EXPECT_TRUE(Near(picture.At(50, 40), c.bottomLeft)) << c.name;
        EXPECT_TRUE(Near(picture.At(70, 40), c.bottomRight)) << c.name;
    }
}

TEST_F(FrameRendererTest, PartOfASpriteFillsTheBoxWithThatPartOnly) {
    // u runs left to right and v bottom to top: the top-left quarter alone, stretched over the box.
    DrawList frame;
    DrawCommand command = MarkerAt({60, 50});
    command.u1 = 0.5f;
    command.v0 = 0.5f;
    frame.Add(command);
    Picture picture = Draw(frame);
    ASSERT_TRUE(picture.ok());
    for (Vec2 at : {Vec2{45, 65}, Vec2{75, 65}, Vec2{45, 35}, Vec2{75, 35}}) EXPECT_TRUE(Near(picture.At(at.x, at.y), kRed));
}

// A sprite far bigger than the picture is drawn from the part of it on the picture only: its
// quarters still meet where the whole sprite puts them, mirrored or not.
TEST_F(FrameRendererTest, ASpriteMuchBiggerThanThePictureShowsTheSamePart) {
    struct Case {
        const char* name;
        Vec2 center;
        bool flipX;
        Vec2 left, right;  ///< two points either side of x = 60, the sprite's middle or its edge
        Rgb leftColour, rightColour;
    };
    const Case cases[] = {
        {"middle on the picture", {60, 50}, false, {40, 60}, {80, 60}, kRed, kGreen},
        {"mirrored", {60, 50}, true, {40, 60}, {80, 60}, kGreen, kRed},
        {"left edge on the picture", {60 + 300, 50}, false, {40, 60}, {80, 60}, kBlack, kRed},
        {"right edge on the picture, mirrored", {60 - 300, 50}, true, {40, 60}, {80, 60}, kRed, kBlack},
    };
    for (const Case& c : cases) {
        DrawList frame;
        frame.background = Color::Black();
        DrawCommand command = MarkerAt(c.center);
        command.size = {600, 600};
        command.flipX = c.flipX;
        frame.Add(command);
        Picture picture = Draw(frame);
        ASSERT_TRUE(picture.ok());
        EXPECT_TRUE(Near(picture.At(c.left.x, c.left.y), c.leftColour)) << c.name;
        EXPECT_TRUE(Near(picture.At(c.right.x, c.right.y), c.rightColour)) << c.name;
    }
}

TEST_F(FrameRendererTest, ColourTintsAndAlphaBlendsOverWhatIsBelow) {
    struct Case {
        Color tint;
        Rgb topLeft;
    };
    const Case cases[] = {
        {{1, 1, 1, 0.5f}, {128, 0, 0}},  // half of the red over black
        {{0.5f, 1, 1, 1}, {128, 0, 0}},  // red channel halved
        {{1, 0, 1, 1}, {255, 0, 0}},     // no green in red to take away
    };
    for (const Case& c : cases) {
        DrawList frame;
        DrawCommand command = MarkerAt({60, 50});
        command.color = c.tint;
        frame.Add(command);
        Picture picture = Draw(frame);
        ASSERT_TRUE(picture.ok());
        EXPECT_TRUE(Near(picture.At(50, 60), c.topLeft, 6));
    }
}

TEST_F(FrameRendererTest, BoxesTurnAboutTheirCentre) {
    DrawList frame;
    DrawCommand bar;
    bar.kind = DrawCommand::Kind::Rect;
    bar.center = {60, 50};
    bar.size = {80, 10};
    bar.rotation = 90;
    bar.color = Color::White();
    frame.Add(bar);
    Picture picture = Draw(frame);
    ASSERT_TRUE(picture.ok());
    EXPECT_TRUE(Near(picture.At(60, 85), {255, 255, 255}));
    EXPECT_TRUE(Near(picture.At(95, 50), kBlack));
}

// The bright pixels of a picture: how many, and how far right they sit on average.
struct Ink {
    int count = 0;
    float meanX = 0;
};
Ink InkOf(const Picture& picture, Rgb colour) {
    Ink ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (Near(picture.At(float(x), float(y)), colour, 40)) {
                ++ink.count;
                ink.meanX += float(x);
            }
        }
    if (ink.count) ink.meanX /= float(ink.count);
    return ink;
}

TEST_F(FrameRendererTest, TextSitsInItsBoxByAlignmentWithItsOutlineAround) {
    struct Case {
        TextAlign align;
        float minX, maxX;  // where the middle of the letters falls in a box from 20 to 220
    };
    const Case cases[] = {{TextAlign::Left, 20, 70}, {TextAlign::Center, 100, 140}, {TextAlign::Right, 170, 220}};
    for (const Case& c : cases) {
        DrawList frame;
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.text = "Tessera";
        text.fontSize = 20;
        text.center = {120, 50};
        text.size = {200, 40};
        text.align = c.align;
        text.color = Color::White();
        text.outline = Color::Bytes(255, 0, 0);
        text.outlineWidth = 2;
        frame.Add(text);
        Picture picture = Draw(frame, 240, 100);
        ASSERT_TRUE(picture.ok());
        Ink letters = InkOf(picture, {255, 255, 255}), outline = InkOf(picture, kRed);
        EXPECT_GT(letters.count, 100);
        EXPECT_GT(outline.count, 100) << "the red outline shows around the white letters";
        EXPECT_GE(letters.meanX, c.minX);
        EXPECT_LE(letters.meanX, c.maxX);
        EXPECT_TRUE(Near(picture.At(120, 90), kBlack)) << "nothing outside the box's rows";
    }
}

TEST_F(FrameRendererTest, ABrokenOutputPathIsOneClearError) {
    std::string error;
    EXPECT_FALSE(RenderToPng(DrawList{}, 10, 10, scratch / "no-such-folder" / "x.png", error, kAssets));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
    EXPECT_FALSE(RenderToPng(DrawList{}, 0, 10, scratch / "x.png", error, kAssets));
    EXPECT_FALSE(RenderToPng(DrawList{}, 10, 10, scratch / "x.png", error, scratch)) << "no font there";
    EXPECT_NE(error.find("DejaVuSans-Bold.ttf"), std::string::npos) << error;
}

TEST_F(FrameRendererTest, TilesAtFractionalPlacesMeetWithoutAGap) {
    // Three tiles edge to edge from x = 10.9, each 19.2 wide: the software renderer cuts a
    // fractional box down to whole pixels, so unless both edges are rounded alike a column between
    // two tiles stays empty.
    DrawList frame;
    frame.background = Color::Black();
    const float left = 10.9f, width = 19.2f;
    for (int i = 0; i < 3; ++i) {
        DrawCommand c = MarkerAt({left + width * (float(i) + 0.5f), 50});
        c.size = {width, 40};
        frame.Add(c);
    }
    Picture picture = Draw(frame);
    ASSERT_TRUE(picture.ok());
    for (int x = 12; x < 67; ++x) EXPECT_FALSE(Near(picture.At(x, 50), kBlack)) << "column " << x;
}

TEST_F(FrameRendererTest, SpritesOffTheScreenAreNeitherDrawnNorRasterised) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 120, 100, 32, SDL_PIXELFORMAT_RGBA32));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    FrameRenderer drawer(renderer.get(), {});
    DrawList frame;
    // Each in a size bucket of its own, so every one rasterised is one more raster.
    auto at = [&](Vec2 center, float size, float rotation = 0) {
        DrawCommand c = MarkerAt(center);
        c.size = {size, size};
        c.rotation = rotation;
        frame.Add(c);
    };
    at({-100, 50}, 40);       // left of the screen
    at({60, 400}, 80);        // above it
    at({-24, 50}, 40 * 1.6f); // its right edge reaches in
    at({-14, 114}, 40 * 2.6f, 45);  // off two sides, yet turned it still covers a corner
    at({-30, 50}, 40 * 4.2f / 3);   // a tile beside the screen: only the circle round it reaches in
    drawer.Draw(frame);
    EXPECT_EQ(drawer.sprites().size(), 2u);
}

// A frame where a little moved draws only that part again, over what the frame before left: it
// looks as the same frame drawn whole, also when a text's words, size or turn changed.
TEST_F(FrameRendererTest, AFrameDrawnOverTheOneBeforeLooksAsWhenDrawnWhole) {
    TtfSession ttf;
    FontFaces font;
    std::string error;
    ASSERT_TRUE(ReadGameFonts(kAssets, font, error)) << error;
    struct Step {
        Vec2 moving;
        float turn = 0;
        const char* words = "Level 12 and more";
        float fontSize = 18, labelTurn = 0;
        Vec2 far{104, 14};  // a small mover far from the rest: a part of its own
    };
    const auto frameWith = [&](const Step& step) {
        const auto [moving, turn, words, fontSize, labelTurn, far] = step;
        DrawList frame;
        frame.background = Color::Bytes(20, 40, 60);
        DrawCommand backdrop;
        backdrop.kind = DrawCommand::Kind::Rect;
        backdrop.center = {60, 50};
        backdrop.size = {100, 80};
        backdrop.color = {0.2f, 0.8f, 0.3f, 0.6f};
        frame.Add(backdrop);
        frame.Add(MarkerAt({40, 40}));
        DrawCommand mover = MarkerAt(moving);
        mover.rotation = turn;
        mover.color.a = 0.7f;
        frame.Add(mover);
        DrawCommand label;
        label.kind = DrawCommand::Kind::Text;
        label.text = words;  // its letters reach from its narrow box into the moves
        label.fontSize = fontSize;
        label.rotation = labelTurn;
        label.center = {110, 50};
        label.size = {4, 20};
        frame.Add(label);
        frame.Add(MarkerAt({90, 70}));
        DrawCommand farMover = MarkerAt(far);
        farMover.size = {10, 10};
        frame.Add(farMover);
        return frame;
    };
    const auto pixels = [](SDL_Surface* surface) {
        const auto* bytes = static_cast<const Uint8*>(surface->pixels);
        return std::vector<Uint8>(bytes, bytes + surface->pitch * surface->h);
    };
    // Drawn in part into a canvas copied to the target, or, once the warm-up has found that the
    // target keeps what it shows (a software renderer's surface does), straight onto it.
    for (const bool warmedUp : {false, true}) {
        SurfacePtr inPart(SDL_CreateRGBSurfaceWithFormat(0, 120, 100, 32, SDL_PIXELFORMAT_RGBA32));
        RendererPtr partRenderer(SDL_CreateSoftwareRenderer(inPart.get()));
        FrameRenderer overBefore(partRenderer.get(), font);
        if (warmedUp) overBefore.WarmUp();
        EXPECT_EQ(overBefore.drawsOnTargetInPart(), warmedUp);
        overBefore.Draw(frameWith({{50, 50}}));
        const Step steps[] = {{{55, 48}},
                              {{58, 52}, 30},
                              {{58, 52}, 30},
                              {{58, 52}, 30, "Level 12"},
                              {{58, 52}, 30, "Level 12", 22},
                              {{58, 52}, 30, "Level 12", 22, 25},
                              {{58, 52}, 30, "Level 12", 22, 25, {112, 8}},
                              {{58, 52}, 30, "Level 12", 22, 25, {8, 92}},
                              {{59, 52}, 30, "Level 12", 22, 25, {112, 8}},
                              {{20, 80}, 75, "Level 12 and more", 14, -40}};
        for (const Step& step : steps) {
            const auto [moving, turn, words, fontSize, labelTurn, far] = step;
            const DrawList frame = frameWith(step);
            overBefore.Draw(frame);
            SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, 120, 100, 32, SDL_PIXELFORMAT_RGBA32));
            RendererPtr wholeRenderer(SDL_CreateSoftwareRenderer(whole.get()));
            FrameRenderer fresh(wholeRenderer.get(), font);
            fresh.Draw(frame);
            // Blending into the canvas rounds a step or two differently from blending into the target.
            const std::vector<Uint8> drawn = pixels(inPart.get()), expected = pixels(whole.get());
            ASSERT_EQ(drawn.size(), expected.size());
            int differing = 0;
            for (size_t i = 0; i < drawn.size(); ++i) differing += std::abs(int(drawn[i]) - int(expected[i])) > 2;
            EXPECT_EQ(differing, 0) << "moved to " << moving.x << ", " << moving.y << ", \"" << words << "\" at "
                                    << fontSize << " turned " << labelTurn << ", far " << far.x << ", " << far.y
                                    << (warmedUp ? " on the target" : " on the canvas");
        }
    }
}

// Frames drawn in part leave what did not change as the canvas holds it; those sprites are still
// on the screen, so their rasters stay kept for the next frame drawn whole.
TEST_F(FrameRendererTest, SpritesLeftAsTheCanvasHoldsThemKeepTheirRasters) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 120, 100, 32, SDL_PIXELFORMAT_RGBA32));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    FrameRenderer drawer(renderer.get(), {});
    const auto frameWith = [&](float moverX) {
        DrawList frame;
        frame.Add(MarkerAt({20, 20}));  // still
        DrawCommand mover = MarkerAt({moverX, 70});
        mover.size = {64, 64};  // a size of its own, so a raster of its own
        frame.Add(mover);
        return frame;
    };
    for (uint64_t i = 0; i <= SpriteRasters::kUndrawnFrames + 60; ++i) drawer.Draw(frameWith(80 + float(i % 2)));
    EXPECT_EQ(drawer.sprites().size(), 2u) << "the still marker's raster was let go while it was on the screen";
}

// A live window makes big sprites on workers, in bands of rows: the sprite drawn from them looks
// as the one made at once does.
TEST_F(FrameRendererTest, ABigSpriteMadeInBandsLooksAsWhenMadeAtOnce) {
    const Sprite frame{"window_frame", kAssets / "sprites" / "window_frame.svg", {600, 700}};
    DrawList list;
    DrawCommand c;
    c.sprite = &frame;
    c.center = {320, 360};
    c.size = {600, 700};
    list.Add(c);
    // The same frame twice: the second shows the sprite from its own raster, not the stand-in the
    // first drew, also where frames are drawn in part on a target that keeps them.
    auto draw = [&](int workers, SDL_Surface* target, bool warmedUp) {
        RendererPtr renderer(SDL_CreateSoftwareRenderer(target));
        FrameRenderer drawer(renderer.get(), {}, workers);
        if (warmedUp) drawer.WarmUp();
        drawer.Draw(list);
        drawer.sprites().FinishPending();
        drawer.Draw(list);
    };
    SurfacePtr atOnce(SDL_CreateRGBSurfaceWithFormat(0, 640, 720, 32, SDL_PIXELFORMAT_RGBA32));
    draw(0, atOnce.get(), false);
    for (const bool warmedUp : {false, true}) {
        SurfacePtr inBands(SDL_CreateRGBSurfaceWithFormat(0, 640, 720, 32, SDL_PIXELFORMAT_RGBA32));
        draw(1, inBands.get(), warmedUp);
        int differing = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 640 * 4; ++x)
                differing += std::abs(int(static_cast<const Uint8*>(atOnce->pixels)[y * atOnce->pitch + x]) -
                                      int(static_cast<const Uint8*>(inBands->pixels)[y * inBands->pitch + x])) > 2;
        EXPECT_LE(differing, 640 * 720 / 200) << (warmedUp ? "drawn in part on the target" : "");
    }
}

// A window popping in from half its size, past it and back: its sprite and its text are each
// drawn from the one picture made for the size they settle at.
TEST_F(FrameRendererTest, ASpriteAndATextPoppingInAreDrawnFromThePicturesOfTheirSettledSize) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 120, 100, 32, SDL_PIXELFORMAT_RGBA32));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    TtfSession ttf;
    FontFaces font;
    std::string error;
    ASSERT_TRUE(ReadGameFonts(kAssets, font, error)) << error;
    FrameRenderer drawer(renderer.get(), std::move(font));
    for (float scale : {0.5f, 0.7f, 0.9f, 1.1f, 1.05f, 1.0f}) {
        DrawList frame;
        DrawCommand c = MarkerAt({60, 50});
        c.size = {80 * scale, 80 * scale};
        c.settle = {1 / scale, 1 / scale};
        frame.Add(c);
        DrawCommand label = c;
        label.kind = DrawCommand::Kind::Text;
        label.sprite = nullptr;
        label.text = "Level 1";
        label.fontSize = 30 * scale;
        frame.Add(label);
        drawer.Draw(frame);
    }
    EXPECT_EQ(drawer.sprites().size(), 1u);
    EXPECT_EQ(drawer.texts().size(), 1u);
}

}  // namespace
}  // namespace tessera
