/*
 * Runs the game's scenes in-process on a real Engine and checks them through the object tree, the
 * log and the audio device's record of what was played. The fixture prepares the engine, and each
 * test then builds a scene and steps frames by hand, so nothing advances between calls. Some tests
 * enter at the title and press Play with queued pointer events, while others build the game scene
 * directly. The sound tests write the player's switch into the store before the title is built.
 */
#include "scene/game_scene.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "level/level_manager.h"
#include "kit/store_keys.h"
#include "kit/windows.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/widget.h"
#include "tools/game_setup.h"

namespace tessera {
namespace {

class GameScene : public ::testing::Test {
protected:
    // Config() is static because it runs while the engine member is still being constructed. The
    // check is an EXPECT since gtest's fatal assertions cannot be used in a constructor, so a
    // failed setup is reported with its error text and the test body still runs.
    GameScene() : engine(Config()) {
        std::ostringstream err;
        EXPECT_TRUE(PrepareGame(engine, err)) << err.str();
    }
    static EngineConfig Config() {
        EngineConfig config;
        config.assetRoot = TESSERA_SOURCE_ASSETS;
        return config;
    }
    // Each frame advances a sixtieth of a second, so Frames(60) is one second of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    Engine engine;

    /// Starts at the title and presses its Play button.
    void PlayFromTheTitle() {
        // A failed ASSERT in this helper returns from the helper alone, not from the test, which
        // is why callers check LevelManager::THIS before using it.
        engine.scene().BuildSceneNow(kStartScene);
        Frames(2);
        GameObject* play = GameObject::Find("CanvasGlobal/Play");
        ASSERT_TRUE(play);
        auto at = ScreenPointOf(*play);
        ASSERT_TRUE(at);
        // The press gets a frame of its own before the release is queued, so the two reach the
        // game in different frames.
        engine.input().Queue({InputEvent::Type::PointerDown, *at});
        Frames(1);
        engine.input().Queue({InputEvent::Type::PointerUp, *at});
        Frames(3);
    }
};

TEST_F(GameScene, PlayOnTheTitleOpensTheMap) {
    PlayFromTheTitle();
    ASSERT_TRUE(LevelManager::THIS);
    EXPECT_EQ(LevelManager::THIS->gameStatus(), GameState::Map);
}

TEST_F(GameScene, WindowsCarryTheChildrenTheirBehaviourLooksFor) {
    engine.scene().BuildSceneNow(kGameScene);
    Frames(1);
    struct Case {
        const char* window;
        std::vector<const char*> children;
    };
    // Paths are relative to the window. An empty list, as for Rate, still checks that the window
    // exists and starts closed.
    const Case global[] = {
        {"MenuPlay", {"Image/Play", "Image/Star1", "Image/Star2", "Image/Star3"}},
        {"MenuPause", {"Image/Play", "Image/Sound/SoundOff", "Image/Music/MusicOff"}},
        {"Settings", {"Image/Sound/SoundOff", "Image/Music/MusicOff"}},
        {"BoostInfo", {"Image"}},
        {"MenuComplete", {"Image/Score", "Image/Star1", "Image/Star2", "Image/Star3"}},
        {"PreFailed", {"Video"}},
        {"MenuFailed", {"Image/TargetCheck1", "Image/TargetUnCheck1", "Image/TargetCheck2", "Image/TargetUnCheck2"}},
        {"Rate", {}},
    };
    for (const Case& k : global) {
        GameObject* window = FindWindow(kCanvasGlobal, k.window);
        ASSERT_TRUE(window) << k.window;
        EXPECT_FALSE(window->activeSelf()) << k.window << " must start closed";
        for (const char* child : k.children) EXPECT_TRUE(window->FindChild(child)) << k.window << "/" << child;
    }
    // The level screen's windows live under its own overlay, inside the level.
    GameObject* canvas = LevelManager::THIS->Level->FindChild(kCanvas);
    ASSERT_TRUE(canvas);
    for (const char* name : {"PrePlay", "MenuGameOver", "NoMoreMatches", "CompleteLabel", "PreCompleteBanner"})
        EXPECT_TRUE(canvas->FindChild(name)) << name;
}

TEST_F(GameScene, EveryBannerOfTheLevelScreenShowsWithoutAnUnansweredAnimationEvent) {
    engine.scene().BuildSceneNow(kGameScene);
    Frames(1);
    GameObject* canvas = LevelManager::THIS->Level->FindChild(kCanvas);
    ASSERT_TRUE(canvas);
    // The banners sit under Level, so they are active in the hierarchy only while Level is.
    LevelManager::THIS->Level->SetActive(true);
    std::vector<std::string> unanswered;
    // Keeps just the lines with this phrase and drops the rest, so the test depends on the wording
    // of that log message.
    auto previous = SetLogSink([&](const std::string& line) {
        if (line.find("has no receiver") != std::string::npos) unanswered.push_back(line);
    });
    for (const char* name : {"NoMoreMatches", "CompleteLabel", "PreCompleteBanner"}) {
        GameObject* banner = canvas->FindChild(name);
        ASSERT_TRUE(banner) << name;
        banner->SetActive(true);
        Frames(4 * 60);  // longer than any banner's clip; the win sequence holds its banner 3 s
        banner->SetActive(false);
    }
    SetLogSink(previous);
    EXPECT_EQ(unanswered, std::vector<std::string>{});
}

/// A player's sound switch as the store holds it, or none yet (the first start).
struct SoundSwitch {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // False leaves the store as PrepareGame left it.
    bool stored;
    // 0 or 1, and also the number of clicks expected; for a first start it is the expected
    // default.
    int sound;
};

class SoundAtStart : public GameScene, public ::testing::WithParamInterface<SoundSwitch> {};

// From the title's Play click to the map, the effects follow the sound switch: the click is heard
// unless the switch is off, and nothing else sounds, since no window opens at start (the rate
// prompt and the level's banners are made closed).
TEST_P(SoundAtStart, OnlyTheTitlesClickSoundsAndOnlyWithTheSwitchOn) {
    if (GetParam().stored) {
        engine.store().SetInt(StoreKeys::Lauched, 1);
        engine.store().SetInt(StoreKeys::Sound, GetParam().sound);
    }
    PlayFromTheTitle();
    ASSERT_TRUE(LevelManager::THIS);
    // The cast is unchecked and relies on this engine configuration using the silent device.
    const auto& device = static_cast<const SilentAudioDevice&>(engine.audio());
    EXPECT_EQ(device.PlayCount("click"), GetParam().sound);
    std::vector<std::string> effects;
    for (const SilentAudioDevice::Played& play : device.played())
        if (!play.loop) effects.push_back(play.clip);
    // The count builds the expected list: 0 gives an empty one, 1 gives a single "click", so any
    // other effect fails the comparison.
    EXPECT_EQ(effects, std::vector<std::string>(GetParam().sound, "click"));
}

INSTANTIATE_TEST_SUITE_P(GameScene, SoundAtStart,
                         ::testing::Values(SoundSwitch{"Off", true, 0}, SoundSwitch{"On", true, 1},
                                           SoundSwitch{"FirstStart", false, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tessera
