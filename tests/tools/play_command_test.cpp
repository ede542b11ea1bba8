#include "tools/play_command.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/render_to_png.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_handles.h"
#include "scene/game_scene.h"
#include "tools/screen_capture.h"
#include "tools/scenario_game.h"

extern char** environ;

namespace tessera {
namespace {

using tessera::testing::OnScreen;
using tessera::testing::Rgba;

constexpr double kFrame = 1.0 / 60;
constexpr uint64_t kSeed = 7;

/// An X server of our own, with no window manager: Xvfb picks a display number nobody uses and
/// writes it on a pipe once it takes clients, so the test never guesses one or waits blindly.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int ready[2];
        if (pipe(ready) != 0) {
            why_ = "no pipe for Xvfb";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string fd = std::to_string(ready[1]);
        // Room for a 1920 x 1080 window, which the game fits into nine tenths of the desktop, also
        // when a portrait window centred on it grows to that size from where it stands.
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "3200x1500x24", "-nolisten", "tcp",
                              nullptr};
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        if (spawned != 0) {
            pid_ = 0;
            why_ = "Xvfb is not installed";
        } else {
            ReadDisplay(ready[0]);
        }
        close(ready[0]);
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// ":N", or empty with why() saying what went wrong.
    const std::string& name() const { return name_; }
    const std::string& why() const { return why_; }

private:
    void ReadDisplay(int from) {
        constexpr int kStartMilliseconds = 10000;
        std::string number;
        pollfd wait{from, POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, kStartMilliseconds) == 1 && read(from, &c, 1) == 1 && c != '\n') number += c;
        if (number.empty() || c != '\n') why_ = "Xvfb did not start";
        else name_ = ":" + number;
    }

    pid_t pid_ = 0;
    std::string name_, why_;
};

/// Sets an environment variable for the test's time (or leaves it alone when given none), and
/// puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (!value) return;
        if (const char* old = getenv(name)) old_ = old;
        changed_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (!changed_) return;
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    bool changed_ = false;
    std::optional<std::string> old_;
};


/// How far apart two pictures of one size are: the mean difference of a channel, 0-255, over the
/// rows from `top` to `bottom` (fractions of the height from the top).
double MeanDifference(const Rgba& a, const Rgba& b, float top = 0, float bottom = 1) {
    const int from = int(top * float(a.height)), to = int(bottom * float(a.height));
    double sum = 0;
    for (int row = from; row < to; ++row)
        for (int i = 0; i < a.width * 4; ++i) {
            if (i % 4 == 3) continue;
            const size_t at = size_t(row) * size_t(a.width) * 4 + size_t(i);
            sum += std::abs(int(a.pixels[at]) - int(b.pixels[at]));
        }
    return sum / (double(to - from) * a.width * 3);
}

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

Rgba PixelsOf(const std::filesystem::path& file) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    SurfacePtr rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    Rgba picture;
    if (!rgba) return picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    for (int row = 0; row < rgba->h; ++row) {
        const auto* line = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        picture.pixels.insert(picture.pixels.end(), line, line + rgba->w * 4);
    }
    return picture;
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

INSTANTIATE_TEST_SUITE_P(Sizes, PlayWindow,
                         ::testing::Values(Look{"Portrait", 720, 1280}, Look{"Landscape", 1920, 1080},
                                           Look{"PortraitResizedToLandscape", 720, 1280, 1920, 1080},
                                           Look{"LevelResizedToLandscape", 720, 1280, 1920, 1080, 1},
                                           Look{"OpenGlEs2ResizedToLandscape", 720, 1280, 1920, 1080, 0, "opengles2"},
                                           Look{"SoftwareResizedToLandscape", 720, 1280, 1920, 1080, 0, "software"}),
                         [](const ::testing::TestParamInfo<Look>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tessera
