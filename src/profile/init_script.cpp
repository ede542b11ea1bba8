#include "profile/init_script.h"

#include <algorithm>
#include <utility>

#include "level/flow_rules.h"
#include "level/level_manager.h"
#include "items/sound.h"
#include "kit/store_keys.h"
#include "kit/windows.h"
#include "map/levels_map.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/widget_input.h"
#include "kit/level_notice.h"
#include "kit/sound_base.h"

namespace tessera {

namespace {

KeyValueStore& Store() { return Engine::Get().store(); }

// Far beyond what play can earn, and far from overflowing any sum a shop or a reward makes.
constexpr int32_t kMostGems = 100'000'000;
constexpr int32_t kMostBoosts = 9'999;

/// A stored whole number as play can leave it. A value outside [least, most] (a hand-edited or
/// damaged profile with a good checksum) is brought into that range, written back and logged.
int32_t StoredInRange(KeyValueStore& store, std::string_view key, int32_t least, int32_t most) {
    const int32_t stored = store.GetInt(key);
    // std::clamp needs `least` to be no greater than `most`, so a CapOfLife passed in as the upper
    // bound must not be negative. With a cap of 10, a stored 250 becomes 10.
    const int32_t value = std::clamp(stored, least, most);
    if (value != stored) {
        Log("Saved " + std::string(key) + " " + std::to_string(stored) + " is outside " +
            std::to_string(least) + "-" + std::to_string(most) + "; " + std::to_string(value) + " is used");
        store.SetInt(key, value);
    }
    return value;
}

/// The same for the countdown's seconds, which also must be a number.
float StoredSecondsInRange(KeyValueStore& store, std::string_view key, float most) {
    const float stored = store.GetFloat(key);
    const float value = stored >= 0 ? std::min(stored, most) : 0;  // NaN fails the test too
    // NaN is unequal to everything, itself included, so a stored NaN gets here with a value of 0
    // and is overwritten too.
    if (value != stored) {
        Log("Saved " + std::string(key) + " " + std::to_string(stored) + " is outside 0-" +
            std::to_string(most) + "; " + std::to_string(value) + " is used");
        store.SetFloat(key, value);
    }
    return value;
}

void SetPlayerVolume(std::string_view objectName, float volume) {
    if (GameObject* o = GameObject::Find(objectName))
        if (auto* source = o->GetComponent<AudioSource>()) source->SetVolume(volume);
}

}  // namespace

void InitScript::Awake() {
    Engine::Get().time().targetFrameRate = 60;
    Instance = this;
    ListenToLevel();
    KeyValueStore& store = Store();
    const float restLifeSeconds = SecondsPerLife();
    RestLifeTimer = StoredSecondsInRange(store, StoreKeys::RestLifeTimer, restLifeSeconds);
    DateOfExit = store.GetString(StoreKeys::DateOfExit, "");
    Log(DateOfExit);
    Gems = StoredInRange(store, StoreKeys::Gems, 0, kMostGems);
    Lifes = StoredInRange(store, StoreKeys::Lifes, 0, CapOfLife);
    for (int32_t kind = 0; kind < int32_t(BoostType::None); ++kind)
        StoredInRange(store, BoostTypeName(BoostType(kind)), 0, kMostBoosts);
    for (std::string_view key : {StoreKeys::Music, StoreKeys::Sound}) StoredInRange(store, key, 0, 1);
    if (store.GetInt(StoreKeys::Lauched) == 0) {
        Lifes = CapOfLife;
        store.SetInt(StoreKeys::Lifes, Lifes);
        Gems = FirstGems;
        store.SetInt(StoreKeys::Gems, Gems);
        store.SetInt(StoreKeys::Music, 1);
        store.SetInt(StoreKeys::Sound, 1);
        store.SetInt(StoreKeys::Lauched, 1);
        store.Save();
    }
    GameObject* canvasGlobal = GameObject::Find(kCanvasGlobal);
    if (canvasGlobal) {
        GameObject* prompt = GameObject::Instantiate("Prefabs/Rate", {}, 0, canvasGlobal);
        if (prompt) {
            prompt->name = "Rate";
            prompt->SetActive(false);
            prompt->transform().localPosition = {};
            prompt->transform().localScale = {1, 1, 1};
            rate = prompt;
        }
    }
    SetPlayerVolume("Music", float(store.GetInt(StoreKeys::Music)));
    if (SoundBase::Instance)
        if (AudioSource* source = SoundBase::Instance->source()) source->SetVolume(float(store.GetInt(StoreKeys::Sound)));
    if (canvasGlobal)
        for (GameObject* child : canvasGlobal->children()) child->SetActive(false);
}

void InitScript::OnEnable() {
    levelSelected_ = LevelsMap::LevelSelected.Add(
        [this](Behaviour* sender, LevelReachedEventArgs args) { OnLevelClicked(sender, args); });
    lockedLevelSelected_ = LevelsMap::LockedLevelSelected.Add(
        [this](Behaviour*, LevelReachedEventArgs args) { OnLockedLevelClicked(args); });
}

void InitScript::OnDisable() {
    levelSelected_.Reset();
    lockedLevelSelected_.Reset();
    SaveOnLeave(true);
}

void InitScript::OnDestroy() {
    // Another instance may have taken over by now, and its pointer must survive the destruction of
    // this one.
    if (Instance == this) Instance = nullptr;
}

void InitScript::ListenToLevel() {
    // Each handler acts for the profile in charge only, as the level once asked Instance itself.
    auto mine = [this] { return Instance == this; };
    statusSet_ = LevelManager::OnGameStatusSet.Add([this, mine](GameState state) {
        if (mine()) CheckAdsEvents(state);
    });
    levelWon_ = LevelManager::OnLevelWon.Add([this, mine] {
        if (mine() && !losingLifeEveryGame) AddLife(1);
    });
    endedWithoutMoves_ = LevelManager::OnLevelEndedWithoutMoves.Add([this, mine] {
        if (mine()) AddLife(1);
    });
    backOnMap_ = LevelManager::OnBackOnMap.Add([this, mine](int32_t levelsStarted) {
        if (mine() && IsRatePromptDue(levelsStarted, ShowRateEvery, Store().GetInt(StoreKeys::Rated))) ShowRate();
    });
}

namespace {

// The boost counts and the date the life countdown runs from are the profile's shared state, kept
// whether or not a profile object is up (tools and tests play levels without one), so they are
// heard for the whole run. The events are defined before these in this file, so they exist first.
const Event<BoostType>::Subscription kBoostsSpent =
    LevelManager::OnBoostSpent.Add([](BoostType type) { InitScript::SpendBoost(type); });
const Event<>::Subscription kLevelShown =
    LevelManager::OnLevelShown.Add([] { InitScript::DateOfExit = Engine::Get().app().NowText(); });

}  // namespace

void InitScript::OnApplicationPause(bool paused) {
    if (paused) SaveOnLeave(false);
}

void InitScript::OnApplicationQuit() { SaveOnLeave(false); }

void InitScript::SaveOnLeave(bool alwaysTimer) {
    KeyValueStore& store = Store();
    if (alwaysTimer || RestLifeTimer > 0) store.SetFloat(StoreKeys::RestLifeTimer, RestLifeTimer);
    store.SetInt(StoreKeys::Lifes, Lifes);
    store.SetString(StoreKeys::DateOfExit, Engine::Get().app().NowText());
    store.Save();
}

void InitScript::Flush() {
    KeyValueStore& store = Store();
    // The same rule as leaving: a timer at 0 (never started, or lives full) keeps the stored one.
    if (RestLifeTimer > 0) store.SetFloat(StoreKeys::RestLifeTimer, RestLifeTimer);
    store.SetString(StoreKeys::DateOfExit, DateOfExit);
    store.Save();
}

void InitScript::Update() {
    if (levelMenuAfterPrompt_ && !(rate && rate->activeSelf())) {
        const int32_t level = std::exchange(levelMenuAfterPrompt_, 0);
        if (LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Map) OpenLevelMenu(level);
    }
    // Developer keys: every level gets a star (opens the whole map), and one more life.
    if (!Engine::Get().config().developer) return;
    if (Input::GetKeyUp(Key::U))
        if (GameObject* levels = GameObject::Find("Levels"))
            for (int level = 1; level < levels->childCount(); ++level) SaveLevelStarsCount(level, 1);
    if (Input::GetKeyUp(Key::Q)) {
        AddLife(1);
        Lifes += 1;
    }
}

void InitScript::AddLife(int32_t count) {
    Lifes += count;
    // Lives above the cap are lost: 9 plus 3 with a cap of 10 leaves 10.
    if (Lifes > CapOfLife) Lifes = CapOfLife;
    Store().SetInt(StoreKeys::Lifes, Lifes);
    Flush();
}

void InitScript::SpendLife(int32_t count) {
    // With no life left nothing changes, and the store is not written either.
    if (Lifes < 1) return;
    Lifes -= count;
    Store().SetInt(StoreKeys::Lifes, Lifes);
    Flush();
}

void InitScript::RestoreLifes() {
    Lifes = CapOfLife;
    Store().SetInt(StoreKeys::Lifes, Lifes);
    Flush();
}

int32_t InitScript::GetLife() {
    // Lifes is a public static that other code can set directly, so this getter also trims it to
    // the cap and saves the result: 12 with a cap of 10 is stored and returned as 10.
    if (Lifes > CapOfLife) {
        Lifes = CapOfLife;
        Store().SetInt(StoreKeys::Lifes, Lifes);
        Flush();
    }
    return Lifes;
}

void InitScript::AddGems(int32_t count) {
    // No ceiling is applied here; kMostGems is enforced when Awake loads the profile.
    Gems += count;
    Store().SetInt(StoreKeys::Gems, Gems);
    Flush();
}

void InitScript::SpendGems(int32_t count) {
    PlaySound("cash");
    Gems -= count;
    Store().SetInt(StoreKeys::Gems, Gems);
    Flush();
}

void InitScript::BuyBoost(BoostType boostType, int32_t /*price*/, int32_t count) {
    Store().SetInt(BoostTypeName(boostType), count);
    Flush();
}

void InitScript::SpendBoost(BoostType boostType) {
    const std::string_view key = BoostTypeName(boostType);
    // The owned count lives in the store alone, so it is read back, lowered by one and written
    // again.
    Store().SetInt(key, Store().GetInt(key) - 1);
    Flush();
}

void InitScript::SaveLevelStarsCount(int32_t level, int32_t starsCount) {
    Log("Stars count " + std::to_string(starsCount) + " of level " + std::to_string(level) + " saved.");
    // Replaces whatever count was stored, even a higher one, so keeping the best result is up to
    // the caller.
    Store().SetInt(GetLevelKey(level), starsCount);
}

std::string InitScript::GetLevelKey(int32_t number) { return StoreKeys::LevelStars(number); }

bool InitScript::MapTakesClick() const {
    if (IsPointerOverWidget()) return false;
    for (std::string_view name : {"MenuPlay", "GemsShop", "LiveShop"})
        if (IsWindowOpen(kCanvasGlobal, name)) return false;
    return true;
}

void InitScript::OnLockedLevelClicked(const LevelReachedEventArgs& args) {
    if (MapTakesClick()) ShowLevelNotice(LevelsMap::LockedReason(args.Number));
}

void InitScript::OnLevelClicked(Behaviour*, const LevelReachedEventArgs& args) {
    if (MapTakesClick()) OpenLevelMenu(args.Number);
}

void InitScript::OpenLevelMenu(int32_t number) {
    Store().SetInt(StoreKeys::OpenLevel, number);
    Flush();
    LevelManager* manager = LevelManager::THIS;
    if (!manager) return;
    // A level whose file is missing or broken must not start: the player hears why and stays on
    // the map instead of meeting an empty board.
    if (!manager->LoadLevel()) {
        ShowLevelNotice("This level could not be opened");
        return;
    }
    OpenWindow(kCanvasGlobal, "MenuPlay");
}

void InitScript::OpenLevelMenuAfterPrompt(int32_t number) {
    if (rate && rate->activeSelf())
        levelMenuAfterPrompt_ = number;
    else
        OpenLevelMenu(number);
}

void InitScript::ShowRate() {
    // The prompt is empty when Awake found no canvas or could not make the prefab; the call then
    // does nothing.
    if (rate) rate->SetActive(true);
}

}  // namespace tessera
