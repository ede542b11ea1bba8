// The level state machine: what every state does when it is set, the controller's start-up, and
// the switch between the map and a level.
#include "level/level_manager.h"
#include "board/square.h"
#include "items/sound.h"
#include "level/ai.h"
#include "level/boost_icon.h"
#include "level/flow_rules.h"
#include "kit/store_keys.h"
#include "kit/windows.h"
#include "map/map_camera.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "kit/level_notice.h"
#include "kit/music_base.h"

namespace tessera {

namespace {

constexpr int kMapMusic = 0;
constexpr int kLevelMusic = 1;

void PlayMusic(int track) {
    if (MusicBase::Instance) MusicBase::Instance->PlayTrack(track);
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void LevelManager::OnEnable() {
    // A controller without the map and the level screen (the board preview, the board's tests)
    // has no level flow to start.
    if (flowStarted_ || !Level || !LevelsMap) return;
    flowStarted_ = true;
    CreateItemExplPool();
    // The counter starts at 0, so the rate check of this first Map shows nothing; a level started
    // at once by the test shortcut stays counted.
    gameStatus(GameState::Map);
}

void LevelManager::gameStatus(GameState value) {
    GameStatus = value;
    OnGameStatusSet.Raise(value);
    ApplyStateEffect(value);
}

void LevelManager::ApplyStateEffect(GameState state) {
    switch (state) {
        case GameState::Map: EnterMap(); break;
        case GameState::PrepareGame:
            ++passLevelCounter;
            PlayMusic(kLevelMusic);
            PrepareGame();
            break;
        case GameState::Playing:
            Time::SetTimeScale(1);
            if (AI::THIS) StartCoroutine(AI::THIS->CheckPossibleCombines());
            break;
        case GameState::GameOver: OpenWindow(kCanvasGlobal, "MenuFailed"); break;
        case GameState::Pause: Time::SetTimeScale(0); break;
        // Also when the pause window resumes a reshuffle it stopped.
        case GameState::RegenLevel:
            Time::SetTimeScale(1);
            break;
        case GameState::PreWinAnimations: StartCoroutine(PreWinAnimationsCor()); break;
        case GameState::Win:
            OpenWindow(kCanvasGlobal, "MenuComplete");
            PlaySound("complete_1");
            break;
        case GameState::WaitForPopup: InitLevel(); break;
        case GameState::PreFailed: OpenWindow(kCanvasGlobal, "PreFailed"); break;
        default: break;
    }
}

void LevelManager::EnterMap() {
    KeyValueStore& store = Engine::Get().store();
    if (store.GetInt(StoreKeys::OpenLevelTest) > 0) {
        // Spent before it is used: a level that fails to load comes back to the map, which must
        // then show the map instead of trying the same level again.
        store.SetInt(StoreKeys::OpenLevelTest, 0);
        store.Save();
        gameStatus(GameState::PrepareGame);
        if (gameStatus() == GameState::Map) return;  // that return entered the map already
    } else {
        PlayMusic(kMapMusic);
        EnableMap(true);
    }
    OnBackOnMap.Raise(passLevelCounter);
}

void LevelManager::EndLevelWithoutMoves() {
    ShowLevelNotice("This board has no move left: your life is given back");
    OnLevelEndedWithoutMoves.Raise();
    gameStatus(GameState::Map);
}

void LevelManager::PrepareGame() {
    ActivatedBoost(nullptr);
    if (AI::THIS) AI::THIS->fruitlessReshuffles = 0;
    Score = 0;
    moveID = 0;
    stars = 0;
    for (const Ref<GameObject>* o : {&blocksObject, &ingrObject, &scoreTargetObject, &star1Anim, &star2Anim, &star3Anim})
        SetShown(*o, false);
    collectItems = {CollectItems::None, CollectItems::None};
    ingrTarget = {Ingredients::None, Ingredients::None};
    ingrCountTarget = {0, 0};
    TargetBlocks(0);
    EnableMap(false);
    GameField->transform().SetPosition({});
    Vec3 anchor = GameField->transform().position();
    firstSquarePosition = {anchor.x, anchor.y};
    if (!LoadLevel()) {
        // A level file that went missing or broke since the map showed it: back to the map, with
        // the reason, rather than a level without a board.
        ShowLevelNotice("This level could not be opened");
        gameStatus(GameState::Map);
        return;
    }
    TargetBlocks(TargetBlocks() + CountBlockLayers(*this));
    ResetTimeBonus();
    OpenWindow(kCanvas, "PrePlay");
    const bool timeLevel = limitType == LIMIT::TIME;
    if (InGameBoosts.size() > 0 && InGameBoosts[0]) InGameBoosts[0]->gameObject().SetActive(!timeLevel);
    if (InGameBoosts.size() > 1 && InGameBoosts[1]) InGameBoosts[1]->gameObject().SetActive(timeLevel);
}

void LevelManager::InitLevel() {
    GenerateLevel();
    GenerateOutline();
    if (fieldBuilt) fieldBuilt();
    if (AI::THIS) AI::THIS->ReGenLevel();
    if (limitType == LIMIT::TIME) {
        if (timeTick_) StopCoroutine(timeTick_);
        timeTick_ = StartCoroutine(TimeTick());
    }
    InitTargets();
    GameField->SetActive(true);
}

void LevelManager::EnableMap(bool enable) {
    auto* camera = gameObject().GetComponent<Camera>();
    if (enable) {
        if (camera) {
            camera->orthographicSize = MapOrthographicSize(Engine::Get().screenWidth(), Engine::Get().screenHeight());
            if (auto* mapCamera = gameObject().GetComponent<MapCamera>())
                mapCamera->SetPosition({0, camera->transform().localPosition.y});
        }
    } else {
        OnLevelShown.Raise();
        if (camera) camera->orthographicSize = kLevelOrthographicSize;
    }
    if (Camera* main = Camera::main())
        if (auto* mapCamera = main->gameObject().GetComponent<MapCamera>()) mapCamera->SetEnabled(enable);
    if (LevelsMap) {
        LevelsMap->SetActive(!enable);
        LevelsMap->SetActive(enable);
    }
    if (Level) Level->SetActive(!enable);
    if (enable) {
        if (GameField) GameField->SetActive(false);
    } else if (Camera* main = Camera::main()) {
        main->transform().SetPosition({0, 0, -10});
    }
    if (GameField)
        for (GameObject* child : GameField->children()) GameObject::Destroy(child);
}

}  // namespace tessera
