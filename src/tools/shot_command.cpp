#include "tools/shot_command.h"

#include <cmath>
#include <type_traits>
#include <variant>

#include "kit/store_keys.h"
#include "platform/time.h"
#include "platform/engine.h"
#include "platform/file_write.h"
#include "platform/sdl/asset_paths.h"
#include "platform/sdl/render_to_png.h"
#include "platform/store_format.h"
#include "tools/arguments.h"
#include "tools/game_setup.h"
#include "tools/scenario_game.h"
#include "tools/sprite_gallery.h"
#include "tools/window_shot.h"

namespace tessera {

namespace {

// Longer shots are a typing slip; an hour of frames would only keep the machine busy.
constexpr double kLongestShot = 600;

bool Save(const DrawList& frame, int width, int height, const std::filesystem::path& file,
          const std::filesystem::path& assetRoot, std::ostream& err) {
    std::string error;
    if (RenderToPng(frame, width, height, file, error, assetRoot)) return true;
    err << error << "\n";
    return false;
}

}  // namespace

bool ParseShotOptions(const std::vector<std::string>& args, ShotOptions& options, std::string& error) {
    ArgumentReader reader(args);
    while (!reader.done()) {
        std::string option = reader.Next();
        std::string text;
        int64_t number = 0;
        bool ok = true;
        if (option == "--out") {
            ok = reader.Value(option, text, error);
            options.out = text;
        } else if (option == "--size") {
            ok = reader.Size(option, options.width, options.height, error);
        } else if (option == "--seed") {
            ok = ReadSeed(reader, options.seed, error);
        } else if (option == "--at") {
            ok = reader.Seconds(option, options.at, error);
            if (ok && options.at > kLongestShot) {
                error = "--at takes at most " + std::to_string(int(kLongestShot)) + " seconds.";
                ok = false;
            }
        } else if (option == "--gallery") {
            options.gallery = true;
        } else if (option == "--level") {
            ok = reader.Integer(option, 1, 99999, number, error);
            options.level = int(number);
        } else if (option == "--window") {
            ok = reader.Value(option, options.window, error);
        } else if (option == "--data-dir") {
            ok = reader.Value(option, options.dataDir, error);
        } else {
            error = "shot does not know \"" + option + "\"; see tessera shot --help.";
            ok = false;
        }
        if (!ok) return false;
    }
    if (options.out.empty()) {
        error = "shot needs --out FILE.png.";
        return false;
    }
    if (options.out.extension() != ".png") {
        error = "shot writes PNG pictures: --out must name a .png file, not \"" + options.out.string() + "\".";
        return false;
    }
    // Said before the game runs up to the moment shown, not after.
    if (const std::string problem = OutputFileProblem(options.out); !problem.empty()) {
        error = "shot cannot write " + options.out.string() + ": it " + problem + ".";
        return false;
    }
    if (options.gallery && (options.level > 0 || !options.window.empty())) {
        error = "shot takes either --gallery or a game to show (--level, --window), not both.";
        return false;
    }
    return true;
}

std::filesystem::path GalleryPageFile(const std::filesystem::path& out, int page) {
    if (page <= 1) return out;
    std::filesystem::path file = out;
    file.replace_filename(out.stem().string() + "-" + std::to_string(page) + out.extension().string());
    return file;
}

/// The player's profile as the game would load it, torn main file and backup included; what the
/// game would report about it is said on `err`, and the picture shows what the game would show.
void CopyProfile(const std::filesystem::path& file, KeyValueStore& into, std::ostream& err) {
    std::string problem;
    const StoreEntries entries = KeyValueStore::Peek(file, problem);
    if (!problem.empty()) err << "Saved data: " << problem << ".\n";
    for (const auto& [key, value] : entries)
        std::visit(
            [&, &k = key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::int32_t>)
                    into.SetInt(k, v);
                else if constexpr (std::is_same_v<V, float>)
                    into.SetFloat(k, v);
                else
                    into.SetString(k, v);
            },
            value);
}

int RunShot(const ShotOptions& options, std::ostream& err) {
    EngineConfig config;
    std::string error;
    if (!FindAssetRoot(config.assetRoot, error) ||
        (!options.dataDir.empty() && !ResolveDataDir(options.dataDir, config.dataDir, error, DataDirUse::Read))) {
        err << error << "\n";
        return 1;
    }
    config.seed = options.seed;
    config.screenWidth = options.width > 0 ? options.width : (options.gallery ? 1080 : 720);
    config.screenHeight = options.height > 0 ? options.height : (options.gallery ? 1920 : 1280);
    if (options.gallery) {
        Engine engine(config);
        if (!PrepareGame(engine, err)) return 1;
        std::vector<DrawList> pages = BuildGalleryPages(engine.sprites(), config.screenWidth, config.screenHeight);
        for (size_t i = 0; i < pages.size(); ++i)
            if (!Save(pages[i], config.screenWidth, config.screenHeight, GalleryPageFile(options.out, int(i) + 1),
                      config.assetRoot, err))
                return 1;
        return 0;
    }
    // The map, or a level reached the way a player reaches it, run on the fixed clock. The run plays
    // on a copy of the profile: a picture never spends the player's lives.
    ScenarioGame game(config.assetRoot, config.screenWidth, config.screenHeight);
    game.Seed(options.seed);
    KeyValueStore& store = game.engine().store();
    if (!config.dataDir.empty()) CopyProfile(config.dataDir / "profile.json", store, err);
    // A level far along the map is shown as if the ones before it were played.
    for (int level = 1; level < options.level; ++level)
        if (store.GetInt(StoreKeys::LevelStars(level)) <= 0) store.SetInt(StoreKeys::LevelStars(level), 1);
    if (ScenarioGame::Result r = game.Start(); !r.empty()) {
        err << r << "\n";
        return 1;
    }
    if (!options.window.empty()) {
        if (std::string r = ShowWindow(game, options.window, std::max(options.level, 1)); !r.empty()) {
            err << "The window \"" << options.window << "\" could not be shown: " << r << ".\n";
            return 1;
        }
    } else if (options.level > 0)
        if (ScenarioGame::Result r = game.Open(options.level); !r.empty()) {
            err << "Level " << options.level << " could not be shown: " << r << "\n";
            return 1;
        }
    // At least one frame, or there would be nothing to save; a window is shown as soon as it is up.
    game.Wait(options.window.empty() ? std::max(options.at, kFixedFrame) : kFixedFrame);
    const DrawList& frame = game.engine().lastFrame();
    return Save(frame, config.screenWidth, config.screenHeight, options.out, config.assetRoot, err) ? 0 : 1;
}

}  // namespace tessera
