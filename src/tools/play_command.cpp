/*
 * Turns command-line words into options, opens the SDL window with an engine behind it, and plays.
 * The three openers nest: RunPlay calls OpenGame, which calls OpenGameWindow. A failure travels
 * back up as an empty result, its reason written to `err` on the way, and ends as exit status 1.
 * The data folder chosen here decides where the renderer note, the rasters and the music are kept,
 * and an empty one turns all three off.
 */
#include "tools/play_command.h"

#include <random>

#include "platform/engine.h"
#include "platform/sdl/asset_paths.h"
#include "platform/sdl/sdl_backend.h"
#include "scene/game_audio.h"
#include "tools/arguments.h"
#include "tools/game_setup.h"

namespace tessera {

bool ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& options, std::string& error) {
    ArgumentReader reader(args);
    while (!reader.done()) {
        std::string option = reader.Next();
        bool ok = true;
        if (option == "--seed") {
            uint64_t seed = 0;
            ok = ReadSeed(reader, seed, error);
            // Stored before `ok` is looked at, so after a false return the options are not to be
            // used.
            options.seed = seed;
        } else if (option == "--data-dir") {
            ok = reader.Value(option, options.dataDir, error);
        } else if (option == "--quit-after") {
            ok = reader.Seconds(option, options.quitAfter, error);
        } else if (option == "--size") {
            ok = reader.Size(option, options.width, options.height, error);
        } else if (option == "--developer") {
            options.developer = true;
        } else {
            error = "tessera does not know \"" + option + "\"; see tessera --help.";
            ok = false;
        }
        if (!ok) return false;
    }
    return true;
}

std::optional<GameWindow> OpenGameWindow(const PlayOptions& options, std::ostream& err) {
    EngineConfig config;
    std::string error;
    // With the profile in memory the folder is not resolved and config.dataDir stays empty, which
    // the cache paths below rely on.
    if (!FindAssetRoot(config.assetRoot, error) ||
        (!options.profileInMemory && !ResolveDataDir(options.dataDir, config.dataDir, error))) {
        err << error << "\n";
        return std::nullopt;
    }
    // The optional is tested, not the number, so a given seed of 0 counts.
    config.seed = options.seed ? *options.seed : std::random_device{}();
    config.developer = options.developer;
    // The sprites are checked and the sounds made while the window and its renderer open, from
    // when video has started (see SdlBackendOptions::videoStarted).
    std::optional<GameAssets> assets;
    const bool rasterCache = options.rasterCache && !config.dataDir.empty();
    const std::filesystem::path memory = config.dataDir.empty() ? "" : config.dataDir / "renderer.txt";
    // The callback fills `assets` by reference, so `assets` and `config` must outlive this call.
    auto backend = SdlBackend::Open({config.assetRoot, options.width, options.height, true,
                                     rasterCache ? config.dataDir / "rasters" : "", memory,
                                     [&] { assets.emplace(config.assetRoot); }},
                                    error);
    if (!backend) {
        err << error << "\n";
        return std::nullopt;
    }
    GameWindow game;
    // Taken before the move below; the pointer is good only while the engine lives.
    game.window = backend.get();
    // The engine needs the size the window really got, which may differ from the one asked for.
    config.screenWidth = game.window->drawableWidth();
    config.screenHeight = game.window->drawableHeight();
    game.engine = std::make_unique<Engine>(config, std::move(backend));
    game.window->Attach(*game.engine);
    if (!PrepareGame(*game.engine, std::move(*assets), err)) return std::nullopt;
    return game;
}

std::unique_ptr<Engine> OpenGame(const PlayOptions& options, std::ostream& err) {
    std::optional<GameWindow> game = OpenGameWindow(options, err);
    if (!game) return nullptr;
    std::unique_ptr<Engine> engine = std::move(game->engine);
    const std::filesystem::path& dataDir = engine->config().dataDir;
    const bool cached = options.musicCache && !dataDir.empty();
    // An empty path stands for no cache.
    LoadMusicTracksInBackground(*engine, cached ? dataDir / "music" : std::filesystem::path());
    engine->scene().BuildSceneNow(kStartScene);
    return engine;
}

int RunPlay(const PlayOptions& options, std::ostream& err) {
    std::unique_ptr<Engine> engine = OpenGame(options, err);
    if (!engine) return 1;
    engine->Run(options.quitAfter);
    return 0;
}

}  // namespace tessera
