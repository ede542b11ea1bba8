// The end of a won level: the moves left become striped pieces that fire, the specials left go
// off, the banners show, and the stars and best score are kept. Also the star bookkeeping and the
// list of specials the sequence fires.
#include <algorithm>

#include "level/level_manager.h"
#include "items/item.h"
#include "items/sound.h"
#include "level/progress_bar_script.h"
#include "kit/store_keys.h"
#include "kit/windows.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace tessera {

namespace {

constexpr int kTimeLevelStripes = 8;
/// Game seconds the sequence goes on firing the specials left. Each takes a second or more, and its
/// cascade can make new ones (a colour bomb clears a whole colour, and the refill lines up more), so
/// on a board of few colours the firing could run for minutes or never end while the player can do
/// nothing. Over the shipped levels the whole sequence takes 13 s in the median and over 35 s in
/// one game of a thousand; specials still on the board after this long stay unfired.
constexpr double kSpecialsFiringSeconds = 30;

void ShowBanner(std::string_view name, bool shown) {
    if (GameObject* banner = FindWindow(kCanvas, name)) banner->SetActive(shown);
}

}  // namespace

Routine LevelManager::PreWinAnimationsCor() {
    OnLevelWon.Raise();
    // The level is won from here on: a player who leaves during the sequence keeps the win and the
    // stars earned so far, and the life given back is never given without the win.
    KeepStarsAndScore();
    ShowBanner("CompleteLabel", true);
    co_await WaitForSeconds(1);

    const bool moves = limitType == LIMIT::MOVES;
    for (const Ref<Item>& r : GetRandomItems(moves ? Limit : kTimeLevelStripes)) {
        if (moves) Limit -= 1;
        if (Item* piece = r.get()) {
            piece->nextType = ItemsTypes(Engine::Get().random().RangeInclusive(1, 2));
            piece->ChangeType();
        }
        co_await WaitForSeconds(0.5f);
    }
    co_await WaitForSeconds(0.3f);

    const double firingEnds = Engine::Get().time().time + kSpecialsFiringSeconds;
    for (;;) {
        ItemList specials = GetAllExtaItems();
        if (specials.empty() || GameStatus == GameState::Win || Engine::Get().time().time >= firingEnds) {
            co_await WaitForSeconds(1);
            break;
        }
        // A special already going off is left to finish; the next one waits for the cascade.
        auto next = std::find_if(specials.begin(), specials.end(), [](const Ref<Item>& r) { return r && !r->destroying; });
        if (next != specials.end()) (*next)->DestroyItem(false, "", false);
        DragBlocked(true);
        co_await WaitForSeconds(0.1f);
        FindMatches();
        co_await WaitForSeconds(1);
        while (DragBlocked()) co_await WaitForFixedUpdate();
    }
    while (DragBlocked() || !GetMatches(FindSeparating::NONE, 3).empty()) co_await WaitForSeconds(0.2f);

    ShowBanner("CompleteLabel", false);
    PlaySound("complete_0");
    ShowBanner("PreCompleteBanner", true);
    co_await WaitForSeconds(3);
    ShowBanner("PreCompleteBanner", false);
    KeepStarsAndScore();
    gameStatus(GameState::Win);
}

void LevelManager::KeepStarsAndScore() {
    KeyValueStore& store = Engine::Get().store();
    const std::string starsKey = StoreKeys::LevelStars(currentLevel);
    if (store.GetInt(starsKey) < stars) store.SetInt(starsKey, stars);
    const std::string scoreKey = StoreKeys::BestScore(currentLevel);
    if (store.GetInt(scoreKey) < Score) store.SetInt(scoreKey, Score);
    // Written to disk at once: a phone may end the app on the level-complete window, and a won
    // level must stay won.
    store.Save();
}

void LevelManager::CheckStars() {
    if (Score >= star1 && stars <= 0) stars = 1;
    if (Score >= star2 && stars <= 1) stars = 2;
    if (Score >= star3 && stars <= 2) stars = 3;
    const int32_t thresholds[3] = {star1, star2, star3};
    const Ref<GameObject>* effects[3] = {&star1Anim, &star2Anim, &star3Anim};
    for (int k = 0; k < 3; ++k) {
        GameObject* effect = effects[k]->get();
        if (Score < thresholds[k] || !effect || effect->activeSelf()) continue;
        PlaySound("getStarIngr");
        effect->SetActive(true);
    }
}

void LevelManager::UpdateBar() {
    if (ProgressBarScript::Instance) ProgressBarScript::Instance->UpdateDisplay(ScoreBarFraction(Score, star1, star3));
}

ItemList LevelManager::GetAllExtaItems() const {
    ItemList found;
    for (GameObject* object : GameObject::FindGameObjectsWithTag("Item"))
        if (Item* piece = object->GetComponent<Item>(); piece && piece->currentType != ItemsTypes::NONE)
            found.emplace_back(piece);
    return found;
}

}  // namespace tessera
