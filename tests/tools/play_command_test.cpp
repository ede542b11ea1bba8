#include "tools/play_command.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/render_to_png.h"
#include "platform/sdl/sdl_backend.h"
#include "scene/game_scene.h"
#include "tools/real_window.h"
#include "tools/scenario_game.h"

namespace tessera {
namespace {

TEST(PlayOptions, TheDeveloperKeysAreOnlyForWhoAsksForThem) {
    PlayOptions options;
    std::string error;
    ASSERT_TRUE(ParsePlayOptions({"--seed", "4"}, options, error)) << error;
    EXPECT_FALSE(options.developer) << "a player's game";
    ASSERT_TRUE(ParsePlayOptions({"--developer", "--size", "360x640"}, options, error)) << error;
    EXPECT_TRUE(options.developer);
    EXPECT_EQ(options.width, 360);
}

using tessera::testing::MeanDifference;
using tessera::testing::OnScreen;
using tessera::testing::PixelsOf;
using tessera::testing::Rgba;
using tessera::testing::ScopedEnv;
using tessera::testing::VirtualDisplay;

constexpr double kFrame = 1.0 / 60;
constexpr uint64_t kSeed = 7;

struct Look {
    const char* name;
    int width, height;                   ///< the window as it opens
    int resizedWidth = 0, resizedHeight = 0;  ///< and after the player resizes it, if they do
    int level = 0;                            ///< the level opened from the map; 0 stays on the map
    const char* renderer = nullptr;           ///< the render driver the player names; none: the game's choice
};

void PrintTo(const Look& look, std::ostream* out) { *out << look.name; }

// What the test plays in both games: the map, or a level opened from it, for a while after which
// what moves there has settled. `halfway` runs in the middle of the wait, `beforeLastFrames`
// before each of the last two frames.
constexpr double kSettle = 1.5;

void Play(ScenarioGame& game, const Look& look, const std::function<void()>& halfway = [] {},
          const std::function<void()>& beforeLastFrames = [] {}) {
    ASSERT_EQ(game.Start(), "");
    if (look.level) {
        ASSERT_EQ(game.Open(look.level), "");
    }
    game.Wait(kSettle / 2);
    halfway();
    game.Wait(kSettle / 2 - 2 * kFrame);
    for (int last = 0; last < 2; ++last) {
        beforeLastFrames();
        game.Wait(kFrame);
    }
}

/// What `tessera shot` shows on a screen of that size.
Rgba Shot(const Look& look, int width, int height, const std::filesystem::path& file) {
    ScenarioGame game(TESSERA_SOURCE_ASSETS, width, height);
    game.Seed(kSeed);
    Play(game, look);
    std::string error;
    EXPECT_TRUE(RenderToPng(game.engine().lastFrame(), width, height, file, error, TESSERA_SOURCE_ASSETS)) << error;
    return PixelsOf(file);
}

class PlayWindow : public ::testing::TestWithParam<Look> {
protected:
    void SetUp() override {
        scratch = std::filesystem::temp_directory_path() / ("tessera-play-window-" + std::to_string(getpid()));
        std::filesystem::create_directories(scratch);
    }
    void TearDown() override { std::filesystem::remove_all(scratch); }
    std::filesystem::path scratch;
};

TEST_P(PlayWindow, TheWindowShowsWhatShotShowsAtItsSize) {
    const Look look = GetParam();
    const int width = look.resizedWidth ? look.resizedWidth : look.width;
    const int height = look.resizedHeight ? look.resizedHeight : look.height;
    const Rgba shot = Shot(look, width, height, scratch / "shot.png");
    ASSERT_EQ(shot.pixels.size(), size_t(width * height * 4));

    VirtualDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "No X server to open a window on: " << display.why() << ".";
    ScopedEnv x11("SDL_VIDEODRIVER", "x11"), on("DISPLAY", display.name().c_str()), silent("SDL_AUDIODRIVER", "dummy"),
        named("SDL_RENDER_DRIVER", look.renderer);
    std::ostringstream err;
    PlayOptions options;
    options.seed = kSeed;
    options.dataDir = (scratch / "profile").string();
    options.width = look.width;
    options.height = look.height;
    std::optional<GameWindow> opened = OpenGameWindow(options, err);
    ASSERT_TRUE(opened) << err.str();
    SdlBackend& window = *opened->window;
    if (look.renderer) {
        ASSERT_EQ(window.rendererName().rfind(look.renderer, 0), 0u) << window.rendererName();
    }
    window.KeepPresentedFrames();
    ScenarioGame game(std::move(opened->engine));
    Play(
        game, look,
        [&] {
            if (look.resizedWidth) SDL_SetWindowSize(window.window(), width, height);
        },
        // The last frames are drawn from finished pictures, as shot draws them, not from stand-ins.
        [&] {
            window.renderer().sprites().FinishPending();
            window.renderer().texts().FinishPending();
        });
    ASSERT_EQ(game.engine().screenWidth(), width) << "the window did not become " << width << "x" << height;
    ASSERT_EQ(game.engine().screenHeight(), height);
    const Rgba drawn{window.drawableWidth(), window.drawableHeight(), window.presentedPixels()};
    ASSERT_EQ(drawn.pixels.size(), shot.pixels.size()) << window.rendererName() << " read nothing back";
    const Rgba seen = OnScreen(window.window());
    ASSERT_EQ(seen.pixels.size(), shot.pixels.size()) << "the X server did not show the window whole";

    // Idle movements (the map's avatar, the current level's glow, the hint hand) and the two
    // renderers' smoothing differ by a little, under 2 here; a blank window (over 100) or a view
    // made for another shape (16) differs by far more. The top band, where the plates and the
    // score bar are, is held to it on its own.
    constexpr double kMostApart = 4;
    for (const auto& [picture, what] : {std::pair{&drawn, "as the renderer drew it"}, {&seen, "on the screen"}}) {
        EXPECT_LT(MeanDifference(*picture, shot), kMostApart) << look.name << " with " << window.rendererName() << ", "
                                                              << what;
        EXPECT_LT(MeanDifference(*picture, shot, 0, 0.12f), kMostApart)
            << look.name << " with " << window.rendererName() << ", " << what << ", the top band";
    }
}

TEST(PlayCommand, TheRendererThatDrewIsRememberedInTheDataFolderAndTriedFirstNextTime) {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("tessera-play-renderer-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    ScopedEnv offscreen("SDL_VIDEODRIVER", "offscreen"), silent("SDL_AUDIODRIVER", "dummy");
    PlayOptions options;
    options.dataDir = dataDir.string();
    options.width = 90;
    options.height = 160;
    auto open = [&] {
        std::ostringstream err;
        std::optional<GameWindow> game = OpenGameWindow(options, err);
        EXPECT_TRUE(game) << err.str();
        return game ? game->window->rendererName() : "";
    };
    auto remembered = [&] {
        std::stringstream text;
        text << std::ifstream(dataDir / "renderer.txt").rdbuf();
        return text.str();
    };
    const std::string first = open();
    EXPECT_EQ(remembered(), first + "\n");
    std::ofstream(dataDir / "renderer.txt") << "software\n";
    EXPECT_EQ(open(), "software") << "SDL lists it last, so only the memory brings it first";
    EXPECT_EQ(remembered(), "software\n");
    std::filesystem::remove_all(dataDir);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlayWindow,
                         ::testing::Values(Look{"Portrait", 720, 1280}, Look{"Landscape", 1920, 1080},
                                           Look{"PortraitResizedToLandscape", 720, 1280, 1920, 1080},
                                           Look{"LevelResizedToLandscape", 720, 1280, 1920, 1080, 1},
                                           Look{"OpenGlEs2ResizedToLandscape", 720, 1280, 1920, 1080, 0, "opengles2"},
                                           Look{"SoftwareResizedToLandscape", 720, 1280, 1920, 1080, 0, "software"}),
                         [](const ::testing::TestParamInfo<Look>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tessera
