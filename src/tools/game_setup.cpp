/*
 * Readies an engine to show the game: sprites, font metrics, sound clips, then the two scenes. The
 * stages that can fail come first, so a false return leaves no clip or scene registered.
 */
#include "tools/game_setup.h"

#include "platform/engine.h"
#include "platform/sdl/font_metrics.h"
#include "platform/sdl/sprite_check.h"
#include "scene/game_scene.h"
#include "scene/sound_bank.h"
#include "scene/title_scene.h"

namespace tessera {

bool PrepareGame(Engine& engine, std::ostream& err) {
    std::vector<std::string> errors;
    LoadCheckedSprites(engine.resources().root() / "sprites", engine.sprites(), errors);
    // All broken sprites are listed before giving up, so they can be mended in one go.
    for (const std::string& error : errors) err << "Broken sprite: " << error << "\n";
    if (!errors.empty()) {
        err << "Tessera cannot start until " << (errors.size() == 1 ? "this sprite is" : "these sprites are")
            << " fixed.\n";
        return false;
    }
    std::string error;
    if (!InstallFontMetrics(engine.resources().root(), error)) {
        err << "Tessera cannot start: " << error << ".\n";
        return false;
    }
    for (AudioClip& clip : BuildSoundBank()) engine.clips().Add(std::move(clip));
    RegisterGameScene(engine.scene());
    // The title scene gets its way into the game as a callback.
    RegisterTitleScene(engine.scene(), [] { Engine::Get().app().LoadScene(kGameScene); });
    return true;
}

}  // namespace tessera
