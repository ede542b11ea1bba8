#include "platform/sdl/sprite_rasters.h"

#include <set>

#include "sdl_test_support.h"

namespace tessera {
namespace {

using namespace tessera::testing;

TEST(RasterSizeFor, CoversTheShownSizeWithoutWastingMuch) {
    // Growing by 7 percent a step visits about a hundred sizes, spread evenly over small and large
    // ones.
    for (float shown = 3; shown < 3000; shown *= 1.07f) {
        RasterSize size = RasterSizeFor({80, 40}, {shown, shown / 2});
        EXPECT_GE(float(size.width), shown - 0.01f) << shown;
        // The raster may exceed the shown width by a fifth plus one pixel for rounding: 100 shown
        // allows at most 121.
        EXPECT_LE(float(size.width), shown * 1.2f + 1) << shown;
        // The sprite is twice as wide as high, so the height is half the width rounded up: 101
        // wide gives 51.
        EXPECT_EQ(size.height, (size.width + 1) / 2) << "keeps the sprite's aspect";
    }
    EXPECT_EQ(RasterSizeFor({80, 80}, {0, 80}).width, 0) << "nothing shown, nothing made";
    EXPECT_LE(RasterSizeFor({80, 80}, {1e7f, 1e7f}).width, 4096) << "a runaway scale stays bounded";
}

TEST(RasterSizeFor, APulsingSpriteUsesAtMostTwoRasters) {
    // An 80 pixel sprite pulsing up to 1.15 runs from 80 to 92 pixels, which may cross one bucket
    // boundary but not two.
    std::set<int> buckets;
    for (float scale = 1.0f; scale <= 1.15f; scale += 0.005f)
        buckets.insert(RasterSizeFor({80, 80}, {80 * scale, 80 * scale}).bucket);
    EXPECT_LE(buckets.size(), 2u);
}

TEST(SpriteRasters, KeepsOneTexturePerSizeBucketAndForgetsThemOnClear) {
    UseOffscreenDrivers();
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    SpriteRasters rasters(renderer.get());
    Sprite marker = Marker();
    const Raster* first = rasters.Get(marker, {40, 40});
    ASSERT_TRUE(first);
    EXPECT_EQ(rasters.Get(marker, {39, 39}), first) << "a slightly smaller size reuses the raster";
    const Raster* large = rasters.Get(marker, {160, 160});
    ASSERT_TRUE(large);
    EXPECT_GE(large->width, 160);
    EXPECT_EQ(rasters.size(), 2u);
    rasters.Clear();
    EXPECT_EQ(rasters.size(), 0u);

    Sprite missing{"missing", "/no/such/file.svg", {40, 40}};
    EXPECT_EQ(rasters.Get(missing, {40, 40}), nullptr);
    Sprite made{"made", {}, {40, 40}};
    EXPECT_EQ(rasters.Get(made, {40, 40}), nullptr) << "a sprite made in code has nothing to rasterise";
}

TEST(SpriteRasters, StretchesAOneColourSpriteFromASmallRasterThatLooksTheSame) {
    UseOffscreenDrivers();
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    SpriteRasters rasters(renderer.get());
    const Sprite plain{"plain", kData / "plain.svg", {64, 64}};
    const Raster* huge = rasters.Get(plain, {6000, 6000});
    ASSERT_TRUE(huge);
    EXPECT_LE(huge->width * huge->height, 64 * 64) << "a screen-covering shade needs no screen-sized texture";
    EXPECT_EQ(rasters.Get(plain, {3000, 3000}), huge) << "every size shares it";
    // A sprite with a picture on it is drawn at the size it is shown.
    const Raster* marker = rasters.Get(Marker(), {600, 600});
    ASSERT_TRUE(marker);
    EXPECT_GE(marker->width, 600);
    // Four bytes a pixel for the two rasters; the 3000 pixel request added nothing to the sum.
    EXPECT_EQ(rasters.bytes(), size_t(huge->width * huge->height + marker->width * marker->height) * 4);
}

using PlainSpritePicture = ScratchTest;

// A one-colour sprite is drawn as a filled box of its colour, tinted and faded as a picture would be.
TEST_F(PlainSpritePicture, LooksTheSameStretchedFromItsSmallRaster) {
    const Sprite plain{"plain", kData / "plain.svg", {64, 64}};
    struct Case {
        const Sprite* sprite;
        Color tint;
        Rgb top;
    };
    // Each expected colour is the file's colour times the tint, laid over black by its alpha: 0x80
    // at half alpha gives 0x40, and a red tint of 0.5 turns 0x20 into 0x10.
    const Case cases[] = {
        {&plain, {1, 1, 1, 1}, {0x20, 0x40, 0x80}},
        {&plain, {1, 1, 1, 0.5f}, {0x10, 0x20, 0x40}},
        {&plain, {0.5f, 1, 1, 1}, {0x10, 0x40, 0x80}},
    };
    for (const Case& k : cases) {
        DrawList frame;
        frame.background = {0, 0, 0, 1};
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.sprite = k.sprite;
        c.center = {160, 160};
        // Centred at 160, it reaches from -2840 to 3160 and so covers the whole 320 pixel picture,
        // edges included.
        c.size = {6000, 6000};
        c.color = k.tint;
        frame.Add(c);
        Picture picture(frame, 320, 320, scratch / "plain.png");
        ASSERT_TRUE(picture.ok());
        for (float at : {1.0f, 160.0f, 318.0f}) EXPECT_TRUE(Near(picture.At(at, 240), k.top, 3)) << k.sprite->name << " " << at;
    }
}

// Rasters stay within their byte budget and go once no frame has drawn them for a while, but never
// while the frame before still drew them; a backdrop larger than the target is made at its size.
TEST(SpriteRasters, KeepsToABudgetAndLetsUndrawnRastersGo) {
    UseOffscreenDrivers();
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    // At their shown sizes the five rasters need 753,200 bytes, well over these 409,600, while the
    // 290 pixel one alone takes 336,400 and fits.
    const size_t budget = 400 * 1024;  // the largest raster below and a little more
    SpriteRasters rasters(renderer.get(), 0, budget);
    Sprite marker = Marker();
    rasters.BeginFrame(1000, 1000);
    for (float side : {100.0f, 130.0f, 170.0f, 220.0f, 290.0f}) ASSERT_TRUE(rasters.Get(marker, {side, side}));
    EXPECT_EQ(rasters.size(), 5u) << "what one frame draws is kept through it";
    rasters.BeginFrame(1000, 1000);
    EXPECT_EQ(rasters.size(), 5u) << "and through the next frame's start";
    // The frame that ended here drew nothing, so the rasters lose their protection and the budget
    // applies.
    rasters.BeginFrame(1000, 1000);
    EXPECT_LE(rasters.bytes(), budget);
    EXPECT_GE(rasters.size(), 1u) << "the most recently drawn stay";
    EXPECT_LT(rasters.size(), 5u) << "the oldest went";
    ASSERT_TRUE(rasters.Get(marker, {290, 290}));
    EXPECT_LE(rasters.size(), 4u) << "the last drawn was kept";

    rasters.Clear();
    rasters.BeginFrame(1000, 1000);
    ASSERT_TRUE(rasters.Get(marker, {40, 40}));
    // The bound is inclusive, so one frame more than kUndrawnFrames starts without the raster
    // being drawn.
    for (uint64_t frame = 0; frame <= SpriteRasters::kUndrawnFrames; ++frame) rasters.BeginFrame(1000, 1000);
    EXPECT_EQ(rasters.size(), 0u) << "undrawn for ten seconds, it goes";

    // The size given to BeginFrame is the target's, and it limits the raster's area even for a
    // sprite shown ten times as wide.
    rasters.BeginFrame(64, 64);
    const Raster* backdrop = rasters.Get(marker, {640, 640});
    ASSERT_TRUE(backdrop);
    EXPECT_LE(backdrop->width * backdrop->height, 64 * 64);
}

// With workers no frame waits for a big raster: it draws a small stand-in made at once, or a size
// it has, until the workers have made the size it shows.
class SpriteRastersKept : public ScratchTest {
protected:
    SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(target.get())};
};

TEST(SpriteRasters, WithWorkersAFrameDrawsWhatItHasUntilTheRightSizeIsMade) {
    UseOffscreenDrivers();
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    SpriteRasters rasters(renderer.get(), 2);
    rasters.BeginFrame(1000, 1000);
    const Sprite marker = Marker();
    const Raster* standIn = rasters.Get(marker, {600, 600});
    ASSERT_TRUE(standIn);
    EXPECT_LE(standIn->width, 300) << "a stand-in of at most half the size";
    rasters.FinishPending();
    // The finished raster is picked up by asking Get again after the wait.
    const Raster* made = rasters.Get(marker, {600, 600});
    ASSERT_TRUE(made);
    EXPECT_GE(made->width, 600);

    EXPECT_EQ(rasters.Get(marker, {900, 900}), made) << "growing, it shows from the size it has";
    rasters.FinishPending();
    const Raster* grown = rasters.Get(marker, {900, 900});
    ASSERT_TRUE(grown);
    EXPECT_GE(grown->width, 900);
    const size_t kept = rasters.size();
    EXPECT_EQ(rasters.Get(marker, {700, 700}), grown) << "shrinking a little, the bigger one serves";
    rasters.FinishPending();
    EXPECT_EQ(rasters.size(), kept) << "and nothing new is made";

    const Sprite missing{"missing", "/no/such/file.svg", {40, 40}};
    EXPECT_EQ(rasters.Get(missing, {400, 400}), nullptr);
    rasters.FinishPending();
    // A failed load gives null before and after the workers have run, so callers must be ready for
    // null at either time.
    EXPECT_EQ(rasters.Get(missing, {400, 400}), nullptr);
}

// A picture asked for ahead (the screen about to open) is drawn from its own raster the first time
// a frame draws it, with no stand-in and nothing new made; and it stays, counted in the budget,
// while the screen before goes on drawing more than the budget holds.
TEST_F(SpriteRastersKept, APictureAskedForAheadIsDrawnSharpTheFirstTime) {
    const Sprite coming = Marker();
    const std::filesystem::path file = scratch / "showing.svg";
    std::filesystem::copy_file(coming.file, file);
    const Sprite showing{"showing", file, coming.pixelSize};
    const RasterSize size = RasterSizeFor(coming.pixelSize, {300, 300});
    const auto bytesOf = [](int width, int height) { return size_t(width) * size_t(height) * 4; };
    const size_t bytes = bytesOf(size.width, size.height);
    // Room for one of the two: the screen showing alone fills the budget.
    SpriteRasters rasters(renderer.get(), 2, bytes + bytes / 2);

    rasters.BeginFrame(1000, 1000);
    rasters.Prepare(coming, {300, 300});
    rasters.FinishPending();
    for (int frame = 0; frame < 3; ++frame) {
        rasters.BeginFrame(1000, 1000);
        rasters.Get(showing, {300, 300});
        rasters.EndFrame();
        rasters.FinishPending();
    }
    const size_t held = rasters.bytes();

    rasters.BeginFrame(1000, 1000);
    const size_t kept = rasters.size();
    const Raster* first = rasters.Get(coming, {300, 300});
    ASSERT_TRUE(first);
    EXPECT_GE(first->width, 300);
    EXPECT_TRUE(rasters.drewFinal());
    EXPECT_EQ(rasters.size(), kept) << "nothing new is made for the first draw";
    EXPECT_GE(held, bytes + bytesOf(first->width, first->height)) << "the screen showing and the one coming both count";

    // A small one, such as a piece that breathes, serves a little past the size it was asked at.
    std::filesystem::copy_file(coming.file, scratch / "piece.svg");
    const Sprite piece{"piece", scratch / "piece.svg", coming.pixelSize};
    rasters.Prepare(piece, {100, 100});
    rasters.FinishPending();
    rasters.BeginFrame(1000, 1000);
    ASSERT_TRUE(rasters.Get(piece, {115, 115}));
    EXPECT_TRUE(rasters.drewFinal());

    // Never drawn, it lets go once its time is up, as any undrawn raster does.
    const Sprite unused{"unused", coming.file, coming.pixelSize};
    rasters.Prepare(unused, {100, 100});
    rasters.FinishPending();
    for (uint64_t frame = 0; frame <= SpriteRasters::kPreparedFrames + 2; ++frame) {
        rasters.BeginFrame(1000, 1000);
        rasters.Get(showing, {300, 300});
        rasters.Get(coming, {300, 300});
        rasters.EndFrame();
        // What a frame asked for arrives before the next, not whenever the workers get to it:
        // which frame a raster comes in decides what the budget lets go.
        rasters.FinishPending();
    }
    rasters.BeginFrame(1000, 1000);
    rasters.Get(unused, {100, 100});
    EXPECT_FALSE(rasters.drewFinal()) << "made again once it went";
}

// A screen that may open a while later is asked for only as far as the budget has room beside the
// screen shown: of two big pictures that each fit alone, the second is left once the first is on
// its way, a small one still fits after them, what the pictures hold stays within the budget, and
// the screen shown keeps every picture it draws.
TEST_F(SpriteRastersKept, AScreenAskedForWithinTheBudgetTakesOnlyTheRoomLeft) {
    const auto copy = [&](const std::string& name) {
        std::filesystem::copy_file(Marker().file, scratch / (name + ".svg"));
        return Sprite{name, scratch / (name + ".svg"), Marker().pixelSize};
    };
    const Sprite showing = copy("showing"), first = copy("first"), second = copy("second"), small = copy("small");
    const RasterSize big = RasterSizeFor(showing.pixelSize, {300, 300});
    const size_t bigBytes = size_t(big.width) * size_t(big.height) * 4;
    const size_t budget = 2 * bigBytes + bigBytes / 2;
    SpriteRasters rasters(renderer.get(), 2, budget);
    for (int frame = 0; frame < 3; ++frame) {
        rasters.BeginFrame(1000, 1000);
        rasters.Get(showing, {300, 300});
        rasters.EndFrame();
        rasters.FinishPending();
    }
    const size_t shownAlone = rasters.heldBytes();

    rasters.BeginFrame(1000, 1000);
    rasters.Get(showing, {300, 300});
    rasters.PrepareWithinBudget(first, {300, 300});
    rasters.PrepareWithinBudget(second, {300, 300});
    rasters.PrepareWithinBudget(small, {100, 100});
    rasters.EndFrame();
    rasters.FinishPending();
    EXPECT_LE(rasters.heldBytes(), budget);
    EXPECT_GT(rasters.heldBytes(), shownAlone + bigBytes) << "the first big one and the small one were made";

    rasters.BeginFrame(1000, 1000);
    const size_t kept = rasters.size();
    for (const Sprite* made : {&showing, &first, &small}) {
        ASSERT_TRUE(rasters.Get(*made, made == &small ? Vec2{100, 100} : Vec2{300, 300})) << made->name;
        EXPECT_TRUE(rasters.drewFinal()) << made->name << " shows from its own picture";
    }
    EXPECT_EQ(rasters.size(), kept);
    rasters.Get(second, {300, 300});
    EXPECT_FALSE(rasters.drewFinal()) << "the one with no room left was not made";
}

// A later run that keeps its rasters in the same folder shows a sprite at a size an earlier run
// made sharp in the first frame that draws it, with no stand-in; one the earlier run never made
// still comes from a stand-in first.
TEST_F(SpriteRastersKept, ALaterRunShowsAPictureKeptFromAnEarlierOneAtOnce) {
    const Sprite marker = Marker();
    {
        SpriteRasters earlier(renderer.get(), 1);
        earlier.KeepRastersIn(scratch / "rasters");
        earlier.BeginFrame(1000, 1000);
        earlier.Get(marker, {300, 300});
        earlier.FinishPending();
    }
    SpriteRasters later(renderer.get(), 1);
    later.KeepRastersIn(scratch / "rasters");
    later.BeginFrame(1000, 1000);
    const Raster* kept = later.Get(marker, {300, 300});
    ASSERT_TRUE(kept);
    EXPECT_GE(kept->width, 300);
    EXPECT_TRUE(later.drewFinal());
    later.BeginFrame(1000, 1000);
    const Raster* standIn = later.Get(marker, {600, 600});
    ASSERT_TRUE(standIn);
    EXPECT_LT(standIn->width, 600);
    EXPECT_FALSE(later.drewFinal());
}

// A new screen's big pictures come in band by band, several at once (the map's two backdrops): the
// room each makes in the budget as it begins counts those still coming in, so the screen left
// behind goes before they are all held beside it.
TEST_F(SpriteRastersKept, PicturesComingInBandsCountAgainstTheBudgetBeforeTheyAreWhole) {
    const Sprite left = Marker();
    std::vector<Sprite> arriving;
    for (const char* name : {"first", "second"}) {
        const std::filesystem::path file = scratch / (std::string(name) + ".svg");
        std::filesystem::copy_file(left.file, file);
        arriving.push_back(Sprite{name, file, left.pixelSize});
    }
    const auto bytesOf = [&](float side) {
        const RasterSize size = RasterSizeFor(left.pixelSize, {side, side});
        return size_t(size.width) * size_t(size.height) * 4;
    };
    const float big = 900;  // over a megabyte: it comes in bands
    ASSERT_GT(bytesOf(big), RasterWorkers::kBandBytes);
    // Room for the two arriving, not for the one left as well.
    const size_t budget = 2 * bytesOf(big) + bytesOf(600) / 2;
    SpriteRasters rasters(renderer.get(), 2, budget);
    rasters.BeginFrame(2000, 2000);
    rasters.Get(left, {600, 600});
    rasters.FinishPending();
    ASSERT_GE(rasters.Get(left, {600, 600})->width, 600);
    for (int frame = 0; frame < 3; ++frame) rasters.BeginFrame(2000, 2000);  // the left screen is undrawn

    size_t mostHeld = 0;
    bool whole = false;
    for (int frame = 0; frame < 5000 && !whole; ++frame) {
        rasters.BeginFrame(2000, 2000);
        whole = true;
        for (const Sprite& sprite : arriving) {
            const Raster* raster = rasters.Get(sprite, {big, big});
            whole = whole && raster && raster->width >= big;
        }
        rasters.EndFrame();
        mostHeld = std::max(mostHeld, rasters.heldBytes());
        if (!whole) SDL_Delay(1);
    }
    ASSERT_TRUE(whole) << "the big pictures never came";
    EXPECT_LE(mostHeld, budget);
}

}  // namespace
}  // namespace tessera
