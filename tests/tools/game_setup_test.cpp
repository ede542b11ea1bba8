/*
 * Checks how the game is prepared from an asset folder, both when everything loads and when
 * sprites are broken. Each test gets its own copy of the assets, so it can damage files without
 * touching the source tree. Preparation can load the assets itself or take over a GameAssets begun
 * before the engine exists, and both ways must end in the same sprites or the same messages.
 */
#include "tools/game_setup.h"

#include <fstream>
#include <sstream>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/sdl/sdl_test_support.h"
#include "scene/sound_bank.h"

namespace tessera {
namespace {

using tessera::testing::kAssets;

/// A copy of the game's assets, to break.
class GameSetupTest : public tessera::testing::ScratchTest {
protected:
    // The body runs after the base class and root are initialised, so both the scratch folder and
    // the target path are known when the copy starts, although root is declared further down.
    GameSetupTest() { std::filesystem::copy(kAssets, root, std::filesystem::copy_options::recursive); }
    EngineConfig Config() const {
        EngineConfig config;
        config.assetRoot = root;
        return config;
    }
    const std::filesystem::path root = scratch / "assets";
};

TEST_F(GameSetupTest, ABrokenSpriteStopsTheGameAndIsNamedAlsoWhenTheAssetsWereStartedFirst) {
    const std::filesystem::path first = root / "sprites" / "arrow_ingredients.svg";
    const std::filesystem::path second = root / "sprites" / "background_1.svg";
    // The g element is never closed, so the closing svg tag meets the wrong open element. That is
    // the mismatch the expected message names.
    const std::string unclosed = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><g></svg>";
    const std::string said = "Broken sprite: " + first.string() + ": closing tag </svg> does not match\n";
    std::ofstream(first) << unclosed;
    for (bool startedFirst : {false, true}) {
        std::ostringstream err;
        GameAssets assets(root);
        Engine engine(Config());
        // Picks the overload: the first round lets PrepareGame load the assets, the second hands
        // over those begun before the engine. The output must be the same to the letter.
        EXPECT_FALSE(startedFirst ? PrepareGame(engine, std::move(assets), err) : PrepareGame(engine, err));
        EXPECT_EQ(err.str(), said + "Tessera cannot start until this sprite is fixed.\n");
    }
    std::ofstream(second) << "just some words";
    std::ostringstream err;
    Engine engine(Config());
    // The first sprite is still broken, so two are reported in one run, and the closing sentence
    // turns from "this sprite" to "these sprites".
    EXPECT_FALSE(PrepareGame(engine, GameAssets(root), err));
    EXPECT_EQ(err.str(), said + "Broken sprite: " + second.string() + ": no <svg> element\n" +
                             "Tessera cannot start until these sprites are fixed.\n");
}

TEST_F(GameSetupTest, AssetsStartedBeforeTheEngineGiveItEverySpriteAndSound) {
    GameAssets assets(root);
    Engine engine(Config());
    std::ostringstream err;
    ASSERT_TRUE(PrepareGame(engine, std::move(assets), err)) << err.str();
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "sprites")) {
        if (entry.path().extension() != ".svg") continue;
        ++files;
        const Sprite* sprite = engine.sprites().Get(entry.path().stem().string());
        ASSERT_NE(sprite, nullptr) << entry.path();
        EXPECT_EQ(sprite->file, entry.path());
    }
    // The loop shows that no file lacks a sprite; the equal count shows that the engine holds none
    // beyond the files.
    EXPECT_EQ(engine.sprites().all().size(), files);
    for (const std::string& name : SoundBankClipNames()) EXPECT_NE(engine.clips().Get(name), nullptr) << name;
}

}  // namespace
}  // namespace tessera
