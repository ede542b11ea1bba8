// What a player's session costs in the window build: the time between frames in the first seconds
// after start (when the music is being made), and the memory of playing a level on a 1080 x 1920
// screen. Frames run on the real clock and go through the real renderer, so the figures hold for
// the video driver the run is given: SDL_VIDEODRIVER=offscreen (the default here) or a software X
// server (DISPLAY=:N SDL_VIDEODRIVER=x11, the server at least 1200 x 2200 so the window fits).
// Peak memory is best read from outside, one benchmark a process:
//   /usr/bin/time -v build/tessera_bench --benchmark_filter=BM_PlayLevel
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "level/level_manager.h"
#include "kit/windows.h"
#include "map/map_level.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/widget.h"
#include "scene/game_audio.h"
#include "scene/game_scene.h"
#include "tools/game_setup.h"

namespace tessera {
namespace {

using Clock = std::chrono::steady_clock;

/// Frame intervals as the player sees them: from one presented frame to the next (the first from
/// the moment the scene is built). The game runs on the real clock, as `tessera` does.
struct FrameTimes {
    Clock::time_point lastStart = Clock::now();
    Clock::time_point lastEnd = lastStart;
    double firstMs = 0;   ///< the first frame draws every texture of the screen for the first time
    double longestMs = 0; ///< of the frames after it
    int over20Ms = 0;
    int frames = 0;

    void Frame(Engine& engine) {
        const Clock::time_point start = Clock::now();
        engine.Frame(std::clamp(std::chrono::duration<double>(start - lastStart).count(), 0.0, 0.25));
        const Clock::time_point end = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(end - lastEnd).count();
        if (frames == 0) {
            firstMs = ms;
        } else {
            longestMs = std::max(longestMs, ms);
            over20Ms += ms > 20;
        }
        ++frames;
        lastStart = start;
        lastEnd = end;
    }
};

struct Session {
    std::unique_ptr<Engine> engine;
    SdlBackend* window = nullptr;
    std::string error;
};

Session OpenGame(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Session session;
    EngineConfig config{.assetRoot = TESSERA_SOURCE_ASSETS};
    auto backend = SdlBackend::Open({.assetRoot = config.assetRoot, .width = width, .height = height}, session.error);
    if (!backend) return session;
    session.window = backend.get();
    // The window was fitted to the desktop; the run wants the phone's own size.
    SDL_SetWindowSize(session.window->window(), width, height);
    config.screenWidth = width;
    config.screenHeight = height;
    session.engine = std::make_unique<Engine>(config, std::move(backend));
    session.window->Attach(*session.engine);
    std::ostringstream err;
    if (!PrepareGame(*session.engine, err)) {
        session.error = err.str();
        session.engine.reset();
        return session;
    }
    // As `tessera` does with its data folder: the tracks are made once and streamed from files
    // afterwards; with no folder they would stay in memory, which only a folder that cannot be
    // written leaves a player with.
    LoadMusicTracksInBackground(*session.engine, std::filesystem::temp_directory_path() / "tessera-bench" / "music");
    return session;
}

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

template <class Done>
bool RunUntil(FrameTimes& frames, Engine& engine, Done done, double seconds) {
    for (const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(seconds));
         Clock::now() < end;) {
        if (done()) return true;
        frames.Frame(engine);
    }
    return done();
}

void Press(FrameTimes& frames, Engine& engine, Vec2 at) {
    engine.input().Queue({InputEvent::Type::PointerDown, at});
    frames.Frame(engine);
    engine.input().Queue({InputEvent::Type::PointerUp, at});
    frames.Frame(engine);
}

void BM_FirstSecondsOfTheGame(benchmark::State& state) {
    for (auto _ : state) {
        Session session = OpenGame(int(state.range(0)), int(state.range(1)));
        if (!session.engine) {
            state.SkipWithError(session.error.c_str());
            return;
        }
        session.engine->scene().BuildSceneNow(kStartScene);
        FrameTimes frames;
        RunUntil(frames, *session.engine, [] { return false; }, 3.0);
        state.counters["frames"] = frames.frames;
        state.counters["first_ms"] = frames.firstMs;
        state.counters["longest_after_ms"] = frames.longestMs;
        state.counters["over_20ms"] = frames.over20Ms;
        state.counters["peak_MiB"] = PeakResidentMiB();
    }
}
// The window `tessera` opens, and the phone size the memory is judged at.
BENCHMARK(BM_FirstSecondsOfTheGame)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PlayLevel(benchmark::State& state) {
    for (auto _ : state) {
        Session session = OpenGame(1080, 1920);
        if (!session.engine) {
            state.SkipWithError(session.error.c_str());
            return;
        }
        Engine& engine = *session.engine;
        state.counters["peak_MiB_setup"] = PeakResidentMiB();
        engine.scene().BuildSceneNow(kGameScene);
        FrameTimes frames;
        RunUntil(frames, engine, [] { return false; }, 0.5);  // the map settles its camera
        MapLevel* marker = nullptr;
        RunUntil(frames, engine, [&] {
            for (GameObject* o : engine.scene().objects())
                if (MapLevel* m = o && o->activeInHierarchy() ? o->GetComponent<MapLevel>() : nullptr; m && m->Number == 1)
                    marker = m;
            return marker && Camera::main();
        }, 5);
        if (!marker) {
            state.SkipWithError("the map shows no level 1");
            return;
        }
        state.counters["peak_MiB_map"] = PeakResidentMiB();
        Vec3 at = Camera::main()->WorldToScreenPoint(marker->transform().position());
        Press(frames, engine, {at.x, at.y});
        if (!RunUntil(frames, engine, [] { return IsWindowOpen(kCanvasGlobal, "MenuPlay"); }, 3)) {
            std::string why = "MenuPlay did not open (pressed at " + std::to_string(at.x) + ", " + std::to_string(at.y) +
                              " of " + std::to_string(engine.screenWidth()) + "x" + std::to_string(engine.screenHeight()) + ")";
            state.SkipWithError(why.c_str());
            return;
        }
        RunUntil(frames, engine, [] { return false; }, 0.6);  // it pops in before it takes presses
        GameObject* play = GameObject::Find("CanvasGlobal/MenuPlay/Image/Play");
        std::optional<Vec2> button = play ? ScreenPointOf(*play) : std::nullopt;
        if (!button) {
            state.SkipWithError("MenuPlay shows no Play button");
            return;
        }
        state.counters["peak_MiB_menu"] = PeakResidentMiB();
        Press(frames, engine, *button);
        auto playing = [] { return LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Playing; };
        if (!RunUntil(frames, engine, playing, 30)) {
            std::string why = "the level did not start (state " +
                              std::string(LevelManager::THIS ? GameStateName(LevelManager::THIS->gameStatus()) : "none") +
                              ", " + std::to_string(frames.frames) + " frames, longest " + std::to_string(frames.longestMs) + " ms)";
            state.SkipWithError(why.c_str());
            return;
        }
        state.counters["peak_MiB_start"] = PeakResidentMiB();
        RunUntil(frames, engine, [] { return false; }, 3.0);
        state.counters["peak_MiB"] = PeakResidentMiB();
    }
}
BENCHMARK(BM_PlayLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tessera
