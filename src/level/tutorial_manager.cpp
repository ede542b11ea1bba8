#include "level/tutorial_manager.h"

#include <algorithm>

#include "level/level_manager.h"
#include "board/square.h"
#include "items/item.h"
#include "level/ai.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace tessera {

namespace {

constexpr int32_t kTutorialLevel = 1;
constexpr int kLifted = 4;
constexpr int kResting = 0;

bool InTutorialLevel() {
    const LevelManager* level = LevelManager::THIS;
    return level && level->currentLevel == kTutorialLevel;
}

}  // namespace

void TutorialManager::OnEnable() {
    levelLoaded_ = LevelManager::OnLevelLoaded.Add([this] { CheckNewTarget(); });
    startPlay_ = LevelManager::OnStartPlay.Add([this] { DisableTutorial(); });
}

void TutorialManager::OnDisable() {
    levelLoaded_.Reset();
    startPlay_.Reset();
}

void TutorialManager::Update() {
    GameObject* overlay = tutorial.get();
    if (!overlay || !overlay->activeSelf()) return;
    if (std::none_of(items.begin(), items.end(), [](const Ref<Item>& piece) { return bool(piece); })) HideOverlay();
}

void TutorialManager::CheckNewTarget() {
    if (!InTutorialLevel() || showed || !AI::THIS) return;
    // A reshuffle raises this again: only the newest board's move counts.
    StopCoroutine(waiting_);
    waiting_ = StartCoroutine(WaitForCombine(AI::THIS->scanCount));
}

Routine TutorialManager::WaitForCombine(uint64_t scansBefore) {
    // The move list left by an earlier level holds pieces of that level's board; only a search made
    // since this board was announced knows the pieces on it.
    co_await WaitUntil([scansBefore] { return !AI::THIS || AI::THIS->scanCount > scansBefore; });
    if (!AI::THIS) co_return;
    items = AI::THIS->nextMoveItems;
    if (items.empty()) co_return;
    SortByDistance();
    if (InTutorialLevel() && !showed) ShowStarsTutorial();
}

void TutorialManager::ShowStarsTutorial() {
    if (GameObject* overlay = tutorial.get()) overlay->SetActive(true);
    ChangeLayerNum(kLifted);
}

void TutorialManager::ChangeLayerNum(int n) {
    for (const Ref<Item>& piece : items) {
        if (!piece) continue;
        if (Square* cell = piece->square.get())
            if (auto* renderer = cell->gameObject().GetComponent<SpriteRenderer>()) renderer->sortingOrder = n;
        if (piece->sprRenderer) piece->sprRenderer->sortingOrder = n + 2;
    }
}

void TutorialManager::SortByDistance() {
    if (items.empty() || !items.front()) return;
    const Vec3 first = items.front()->transform().position();
    auto distance = [first](const Ref<Item>& piece) {
        return piece ? Distance(first, piece->transform().position()) : 0.0f;
    };
    std::stable_sort(items.begin(), items.end(),
                     [&distance](const Ref<Item>& a, const Ref<Item>& b) { return distance(a) > distance(b); });
}

void TutorialManager::DisableTutorial() {
    if (showed || !InTutorialLevel()) return;
    HideOverlay();
    // Also a press before the overlay came: the player has found the board without it.
    showed = true;
}

void TutorialManager::HideOverlay() {
    ChangeLayerNum(kResting);
    if (GameObject* overlay = tutorial.get()) overlay->SetActive(false);
}

}  // namespace tessera
