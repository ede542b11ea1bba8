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

int RunPlay(const PlayOptions& options, std::ostream& err) {
    EngineConfig config;
    std::string error;
    if (!FindAssetRoot(config.assetRoot, error) || !ResolveDataDir(options.dataDir, config.dataDir, error)) {
        err << error << "\n";
        return 1;
    }
    config.seed = options.seed ? *options.seed : std::random_device{}();
    config.developer = options.developer;
    auto backend = SdlBackend::Open({config.assetRoot, options.width, options.height}, error);
    if (!backend) {
        err << error << "\n";
        return 1;
    }
    SdlBackend& window = *backend;
    config.screenWidth = window.drawableWidth();
    config.screenHeight = window.drawableHeight();
    Engine engine(config, std::move(backend));
    window.Attach(engine);
    if (!PrepareGame(engine, err)) return 1;
    LoadMusicTracksInBackground(engine, config.dataDir.empty() ? std::filesystem::path() : config.dataDir / "music");
    engine.scene().BuildSceneNow(kStartScene);
    engine.Run(options.quitAfter);
    return 0;
}

}  // namespace tessera
