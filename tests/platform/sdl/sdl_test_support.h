#pragma once
// What the SDL back end's tests share: no display or sound card needed, a scratch folder per test,
// and pictures read back pixel by pixel (origin bottom-left, y up, as draw commands have it).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/draw_list.h"
#include "platform/sdl/render_to_png.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sprite.h"

namespace tessera::testing {

/// Runs SDL without a display or sound card unless the caller chose drivers already.
inline void UseOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

inline const std::filesystem::path kAssets = TESSERA_SOURCE_ASSETS;
inline const std::filesystem::path kData = std::filesystem::path(TESSERA_TEST_DATA) / "platform" / "data";

/// The test sprite: 40 x 40, one colour a quarter (red top-left, green top-right, blue bottom-left,
/// yellow bottom-right), so a picture shows how it was turned or flipped.
inline Sprite Marker() { return Sprite{"marker", kData / "marker.svg", {40, 40}}; }

struct Rgb {
    int r, g, b;
};
inline constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0}, kBlack{0, 0, 0};

inline ::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 12) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << "," << actual.g << "," << actual.b << "), wanted ("
                                         << expected.r << "," << expected.g << "," << expected.b << ")";
}

/// A fresh folder for the test's files, removed afterwards.
class ScratchTest : public ::testing::Test {
protected:
    ScratchTest() {
        UseOffscreenDrivers();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch = std::filesystem::temp_directory_path() /
                  ("tessera-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
    }
    ~ScratchTest() override { std::filesystem::remove_all(scratch); }
    std::filesystem::path scratch;
};

/// A frame drawn to a PNG and read back.
class Picture {
public:
    Picture(const DrawList& frame, int width, int height, const std::filesystem::path& file) {
        std::string error;
        EXPECT_TRUE(RenderToPng(frame, width, height, file, error, kAssets)) << error;
        SurfacePtr loaded(IMG_Load(file.string().c_str()));
        if (loaded) pixels_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        EXPECT_TRUE(pixels_) << "cannot read back " << file;
    }
    bool ok() const { return pixels_ != nullptr; }
    int width() const { return pixels_->w; }
    int height() const { return pixels_->h; }
    /// The pixel at (x, y) counted from the bottom-left corner.
    Rgb At(float x, float y) const {
        int col = int(x), row = pixels_->h - 1 - int(y);
        const auto* p = static_cast<const Uint8*>(pixels_->pixels) + row * pixels_->pitch + col * 4;
        return {p[0], p[1], p[2]};
    }

private:
    SurfacePtr pixels_;
};

}  // namespace tessera::testing
