/*
 * Readies an engine for its first frame in two stages. Constructing GameAssets starts the sprite
 * check and the sound bank, and PrepareGame then collects both results and hands them to the
 * engine on the calling thread. Sprites are collected first, so a broken one stops the start
 * before fonts, clips or scenes are touched.
 */
#include "tools/game_setup.h"

#include "platform/engine.h"
#include "platform/sdl/font_metrics.h"
#include "platform/sdl/sprite_check.h"
#include "platform/threads.h"
#include "scene/game_scene.h"
#include "scene/sound_bank.h"
#include "scene/title_scene.h"

namespace tessera {

namespace {

// Where there are no threads the work waits for PrepareGame, which does it in turn.
constexpr std::launch kOnAHelper = kThreadsAvailable ? std::launch::async : std::launch::deferred;

}  // namespace

GameAssets::GameAssets(const std::filesystem::path& assetRoot)
    : sprites_(std::async(kOnAHelper,
                          [folder = assetRoot / "sprites"] {
                              // Errors travel back with the library instead of being printed here,
                              // so only the thread in PrepareGame writes to the error stream.
                              CheckedSprites checked;
                              LoadCheckedSprites(folder, checked.library, checked.errors);
                              return checked;
                          })),
      sounds_(std::async(kOnAHelper, BuildSoundBank)) {}

bool PrepareGame(Engine& engine, GameAssets assets, std::ostream& err) {
    // Blocks until the check is done, or runs it now where it was deferred.
    GameAssets::CheckedSprites sprites = assets.sprites_.get();
    for (const std::string& error : sprites.errors) err << "Broken sprite: " << error << "\n";
    if (!sprites.errors.empty()) {
        err << "Tessera cannot start until " << (sprites.errors.size() == 1 ? "this sprite is" : "these sprites are")
            << " fixed.\n";
        // Destroying `assets` still waits for a sound task running on a helper thread; a deferred
        // one is dropped without being run.
        return false;
    }
    engine.sprites() = std::move(sprites.library);
    std::string error;
    // The font library is started by the window too, on this thread: measuring stays here.
    if (!InstallFontMetrics(engine.resources().root(), error)) {
        err << "Tessera cannot start: " << error << ".\n";
        return false;
    }
    for (AudioClip& clip : assets.sounds_.get()) engine.clips().Add(std::move(clip));
    RegisterGameScene(engine.scene());
    RegisterTitleScene(engine.scene(), [] { Engine::Get().app().LoadScene(kGameScene); });
    return true;
}

bool PrepareGame(Engine& engine, std::ostream& err) {
    return PrepareGame(engine, GameAssets(engine.resources().root()), err);
}

}  // namespace tessera
