/*
 * Drives a whole game through its level states and checks what each one brings about: music,
 * windows, adverts, the rate prompt, the camera and presses during play. The cases start the game
 * on the map, then set a state directly or open a level through the fixture. Level sets and store
 * keys are put in place before the step that reads them, be it the start or a later state. Effects
 * are read back from the sounds played, the open windows, the store and the level manager's own
 * fields.
 */
#include "board/game_state.h"

#include "board/square.h"
#include "game_fixture.h"
#include "items/item.h"
#include "kit/windows.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"
#include "profile/init_script.h"

namespace tessera::testing {
namespace {

using LevelFlow = GameTest;

TEST_F(LevelFlow, StartsOnTheMapWithItsMusic) {
    Start();
    EXPECT_EQ(level().gameStatus(), GameState::Map);
    EXPECT_EQ(level().passLevelCounter, 0);
    EXPECT_EQ(Played("music_0"), 1);
    EXPECT_TRUE(level().LevelsMap->activeSelf());
    EXPECT_FALSE(level().Level->activeSelf());
}

TEST_F(LevelFlow, EffectsApplyAgainWhenAStateIsSetTwice) {
    Start();
    level().gameStatus(GameState::PrepareGame);
    level().gameStatus(GameState::PrepareGame);
    EXPECT_EQ(level().passLevelCounter, 2);
    EXPECT_EQ(Played("music_1"), 2);
    level().gameStatus(GameState::Win);
    level().gameStatus(GameState::Win);
    EXPECT_EQ(Played("complete_1"), 2);
    EXPECT_TRUE(IsWindowOpen(kCanvasGlobal, "MenuComplete"));
    // Other routines may be running by now, so only the growth from here on is compared.
    const size_t routines = game.engine().routines().activeCount();
    level().gameStatus(GameState::Playing);
    level().gameStatus(GameState::Playing);
    EXPECT_EQ(game.engine().routines().activeCount(), routines + 2);  // two hint searches
    level().gameStatus(GameState::Pause);
    EXPECT_EQ(Time::timeScale(), 0);
    level().gameStatus(GameState::Highscore);  // a state without an effect only changes the state
    EXPECT_EQ(level().gameStatus(), GameState::Highscore);
    // The zero was set by Pause, and Highscore leaves it alone.
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(LevelFlow, EveryStateIsToldToTheAdvertScheduleFirst) {
    Start();
    std::vector<std::string> told;
    auto previous = SetLogSink([&](const std::string& line) {
        // The prefix is 25 characters long, so what is kept is the bare state name.
        if (line.starts_with("show Vidora ads video in ")) told.push_back(line.substr(25));
    });
    InitScript& profile = *InitScript::Instance;
    profile.enableVidoraAds = true;
    profile.SetAdsEvents({{GameState::Map, AdType::VidoraAdsVideo, 1, 0},
                          {GameState::PrepareGame, AdType::VidoraAdsVideo, 1, 0}});
    store().SetInt("OpenLevelTest", 1);
    // PrepareGame is entered while Map is still being set. Map comes first in the list only if the
    // schedule hears of a state before that state's effect runs.
    level().gameStatus(GameState::Map);  // the test shortcut sets PrepareGame inside Map
    // The sink holds a reference to the local list, so it must be gone before the test returns.
    SetLogSink(previous);
    EXPECT_EQ(told, (std::vector<std::string>{"Map", "PrepareGame"}));
}

TEST_F(LevelFlow, OpenLevelTestStartsTheLevelAtOnce) {
    // Both keys must be in the store before Start, because the map state entered there acts on
    // them and the map music is never heard.
    store().SetInt("OpenLevelTest", 1);
    store().SetInt("OpenLevel", 2);
    Start();
    EXPECT_EQ(store().GetInt("OpenLevelTest"), 0);
    EXPECT_EQ(level().passLevelCounter, 1);
    EXPECT_EQ(level().currentLevel, 2);
    EXPECT_EQ(Played("music_0"), 0);
    EXPECT_EQ(Played("music_1"), 1);
    EXPECT_TRUE(IsWindowOpen(kCanvas, "PrePlay"));
}

TEST_F(LevelFlow, RatePromptEveryNthLevelUntilRated) {
    Start();
    InitScript::Instance->ShowRateEvery = 2;
    GameObject* prompt = InitScript::Instance->rate.get();
    ASSERT_TRUE(prompt);
    std::vector<bool> shown;
    for (int i = 0; i < 4; ++i) {
        level().gameStatus(GameState::PrepareGame);
        level().gameStatus(GameState::Map);
        shown.push_back(prompt->activeSelf());
        // Hidden by hand, so that the next pass records only what Map itself shows.
        prompt->SetActive(false);
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
    store().SetInt("Rated", 1);
    level().gameStatus(GameState::PrepareGame);
    // The count goes from 4 to 6, again a multiple of 2, so the Rated key alone keeps the prompt
    // away.
    level().gameStatus(GameState::PrepareGame);
    level().gameStatus(GameState::Map);
    EXPECT_FALSE(prompt->activeSelf());
}

TEST_F(LevelFlow, MapCameraFitsTheScreenShape) {
    Start();
    struct Case {
        int w, h;
        float size;
    };
    for (Case k : {Case{1080, 1920, 7.0f}, Case{1080, 2340, 5.3f}}) {
        game.engine().SetScreenSize(k.w, k.h);
        level().gameStatus(GameState::Map);
        EXPECT_FLOAT_EQ(level().gameObject().GetComponent<Camera>()->orthographicSize, k.size) << k.w << "x" << k.h;
    }
    // Leaving the map sets a size of its own, here while the tall screen is still in use.
    level().EnableMap(false);
    EXPECT_FLOAT_EQ(level().gameObject().GetComponent<Camera>()->orthographicSize, 6.5f);
}

TEST_F(LevelFlow, BackKeyLeavesFromTheMapButFirstClosesItsWindow) {
    Start();
    ASSERT_EQ(game.Marker(1), "");
    game.Wait(0.5);
    ASSERT_TRUE(IsWindowOpen(kCanvasGlobal, "MenuPlay"));
    game.Key(Key::Escape);
    EXPECT_FALSE(IsWindowOpen(kCanvasGlobal, "MenuPlay"));
    EXPECT_FALSE(game.engine().quitRequested());
    game.Key(Key::Escape);
    EXPECT_TRUE(game.engine().quitRequested());
}

TEST_F(LevelFlow, BlocksAreCountedWhenTheLevelIsPrepared) {
    UseLevels("block_count");
    Start();
    Open(1);
    // A double block counts once for each layer: 7 + 2 * 2 = 11.
    EXPECT_EQ(level().TargetBlocks(), 11);  // 7 single layers and 2 double ones
}

TEST_F(LevelFlow, PressOnACagedPieceStartsNoDrag) {
    UseLevels("merged");
    Start();
    Open(1);
    Square* cell = level().GetSquare(2, 2);
    cell->type = SquareTypes::WIREBLOCK;
    ASSERT_EQ(game.Tap(2, 2), "");
    EXPECT_FALSE(cell->item->dragThis);
    int raised = 0;
    // Added after the first tap, so only the press on (1, 1) is counted.
    auto counting = LevelManager::OnStartPlay.Add([&] { ++raised; });
    game.Tap(1, 1);
    EXPECT_EQ(raised, 1);  // every press during play is announced, drag or not
}

TEST_F(LevelFlow, AMissingLevelFileKeepsThePlayerOnTheMap) {
    Start();
    store().SetInt("OpenLevel", 999);
    // The failed load sets Map within this same call, so the state read next is already the
    // fallback.
    level().gameStatus(GameState::PrepareGame);
    EXPECT_EQ(level().gameStatus(), GameState::Map);
    EXPECT_TRUE(IsWindowOpen(kCanvasGlobal, "LevelNotice"));
}

}  // namespace
}  // namespace tessera::testing
