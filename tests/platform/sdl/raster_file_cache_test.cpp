#include "platform/sdl/raster_file_cache.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "platform/sdl/svg_raster.h"
#include "sdl_test_support.h"

namespace tessera {
namespace {

using namespace tessera::testing;

std::vector<Uint8> PixelsOf(const SDL_Surface& picture) {
    std::vector<Uint8> pixels;
    for (int y = 0; y < picture.h; ++y) {
        const auto* row = static_cast<const Uint8*>(picture.pixels) + size_t(y) * size_t(picture.pitch);
        pixels.insert(pixels.end(), row, row + size_t(picture.w) * 4);
    }
    return pixels;
}

SurfacePtr Gradient(int width, int height, int seed = 0) {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    auto* bytes = static_cast<Uint8*>(picture->pixels);
    for (int i = 0; i < picture->pitch * height; ++i) bytes[i] = Uint8(i * 7 + seed);
    return picture;
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class RasterFileCacheTest : public ScratchTest {
protected:
    std::filesystem::path folder = scratch / "rasters";
    RasterSource band{DocumentHash("<svg/>"), 30, 40, 10, 20};
};

// A picture kept is read back as it was, in a later run too; another document, size or band of
// rows is another picture, and none is kept for it.
TEST_F(RasterFileCacheTest, APictureKeptIsReadBackOnlyForWhatItWasMadeFrom) {
    SurfacePtr made = Gradient(30, 20);
    RasterFileCache(folder).Keep(band, *made);
    RasterFileCache later(folder);
    SurfacePtr kept = later.Find(band);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->format->format, made->format->format);
    EXPECT_EQ(PixelsOf(*kept), PixelsOf(*made));
    const auto changed = [&](std::function<void(RasterSource&)> change) {
        RasterSource other = band;
        change(other);
        return other;
    };
    for (const RasterSource& other : {changed([](RasterSource& s) { s.document = DocumentHash("<svg />"); }),
                                      changed([](RasterSource& s) { s.width = 31; }),
                                      changed([](RasterSource& s) { s.height = 41; }),
                                      changed([](RasterSource& s) { s.top = 0; })})
        EXPECT_FALSE(later.Find(other));
}

// A file cut short by a game killed as it wrote, grown, damaged or left by another revision of the
// game is not trusted: no picture comes of it, and the picture made again takes its place.
TEST_F(RasterFileCacheTest, AFileThatIsNotWholeIsNotTrustedAndIsReplaced) {
    RasterFileCache cache(folder);
    SurfacePtr made = Gradient(30, 20);
    cache.Keep(band, *made);
    const std::filesystem::path file = cache.FileOf(band);
    const std::string whole = Bytes(file);
    ASSERT_GT(whole.size(), size_t(30 * 20 * 4));
    struct Damage {
        const char* what;
        std::function<std::string(std::string)> done;
    };
    const Damage damages[] = {
        {"cut short", [](std::string b) { return b.substr(0, b.size() - 1); }},
        {"cut in its header", [](std::string b) { return b.substr(0, 20); }},
        {"empty", [](std::string) { return std::string(); }},
        {"grown", [](std::string b) { return b + "x"; }},
        {"a pixel changed", [](std::string b) { return b.back() ^= 1, b; }},
        {"another magic", [](std::string b) { return b[0] = 'X', b; }},
        {"another revision", [](std::string b) { return b[8] ^= 0x7f, b; }},
        {"a huge picture claimed", [](std::string b) { return b.replace(40, 8, "\xff\xff\xff\x7f\xff\xff\xff\x7f"); }},
    };
    for (const Damage& damage : damages) {
        Put(file, damage.done(whole));
        EXPECT_FALSE(cache.Find(band)) << damage.what;
        cache.Keep(band, *made);
        SurfacePtr again = cache.Find(band);
        ASSERT_TRUE(again) << damage.what;
        EXPECT_EQ(PixelsOf(*again), PixelsOf(*made)) << damage.what;
    }
    // A FIFO under the picture's name is not opened, which would wait for a writer, and is replaced.
    std::filesystem::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(cache.Find(band));
    cache.Keep(band, *made);
    EXPECT_TRUE(cache.Find(band)) << "the FIFO's place";
    // Nothing half written is left beside the kept files.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().extension(), ".raster") << entry.path();
}

// The folder holds no more than its budget: the pictures read or written longest ago go first.
TEST_F(RasterFileCacheTest, TheFolderKeepsToItsBudgetDroppingThePicturesUsedLongestAgo) {
    const uintmax_t pictureBytes = 30 * 20 * 4;
    RasterFileCache cache(folder, 3 * pictureBytes + 200);
    const auto source = [&](int i) { return RasterSource{uint64_t(i), 30, 20, 0, 20}; };
    for (int i = 0; i < 3; ++i) cache.Keep(source(i), *Gradient(30, 20, i));
    // Timestamps on some file systems are coarse: the read has to come visibly later.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(cache.Find(source(0)));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int i = 3; i < 5; ++i) cache.Keep(source(i), *Gradient(30, 20, i));
    uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) bytes += entry.file_size();
    EXPECT_LE(bytes, 3 * pictureBytes + 200);
    EXPECT_TRUE(cache.Find(source(0))) << "read a moment ago";
    EXPECT_FALSE(cache.Find(source(1)));
    EXPECT_FALSE(cache.Find(source(2)));
    EXPECT_TRUE(cache.Find(source(4)));
}

// A folder that cannot be written only costs the time it would have saved.
TEST_F(RasterFileCacheTest, AFolderThatCannotBeWrittenKeepsNothingAndSaysNothing) {
    Put(scratch / "taken", "a file where the folder would be");
    RasterFileCache cache(scratch / "taken" / "rasters");
    cache.Keep(band, *Gradient(30, 20));
    EXPECT_FALSE(cache.Find(band));
}

// Rasterised through the cache, a picture comes back as rasterised anew; once the file's bytes
// change, its old picture is never shown again.
TEST_F(RasterFileCacheTest, AnSvgRasterisedThroughTheCacheMatchesOneMadeAnewEvenAfterItChanges) {
    const std::filesystem::path svg = scratch / "dot.svg";
    const auto drawn = [&](const char* colour) {
        Put(svg, std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)") +
                     R"(<circle cx="10" cy="10" r="8" fill=")" + colour + R"("/></svg>)");
    };
    RasterFileCache cache(folder);
    for (const char* colour : {"#ff0000", "#ff0000", "#0000ff"}) {
        drawn(colour);
        std::string error;
        SurfacePtr cached = RasteriseSvg(svg, 40, 40, error, &cache);
        SurfacePtr fresh = RasteriseSvg(svg, 40, 40, error);
        ASSERT_TRUE(cached && fresh) << error;
        EXPECT_EQ(PixelsOf(*cached), PixelsOf(*fresh)) << colour;
        SurfacePtr rows = RasteriseSvgRows(svg, 40, 40, 10, 20, error, &cache);
        SurfacePtr freshRows = RasteriseSvgRows(svg, 40, 40, 10, 20, error);
        ASSERT_TRUE(rows && freshRows) << error;
        EXPECT_EQ(PixelsOf(*rows), PixelsOf(*freshRows)) << colour;
    }
}

}  // namespace
}  // namespace tessera
