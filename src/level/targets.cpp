// Goals and limits: the goal displays, the counting of collected pieces, ingredients and blocks
// with their flights to the display, the level timer and the win and lose test.
#include <algorithm>
#include <array>
#include <cstdint>

#include "level/level_manager.h"
#include "board/square.h"
#include "items/item.h"
#include "platform/animation_clip.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "platform/time.h"
#include "platform/widget.h"

namespace tessera {

namespace {

// These are the local x positions of the two goal slots when both are in use. A goal left alone is
// moved to x 0 instead.
constexpr float kSlot0X = -105.2f;
constexpr float kSlot1X = 33.5f;

void SetLocalX(GameObject* object, float x) {
    if (object) object->transform().localPosition.x = x;
}

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

/// Shows entry `kind` + `offset` of `sprites` in the slot; a kind with no picture leaves it as it is.
/// The sum is taken in 64 bits: the kind is whatever the level set, and must not wrap into a picture.
void SetSlotPicture(GameObject* slot, const std::vector<const Sprite*>& sprites, int32_t kind, int32_t offset) {
    const int64_t index = int64_t(kind) + offset;
    if (!slot || index < 0 || uint64_t(index) >= sprites.size()) return;
    if (auto* image = slot->GetComponentInChildren<Image>(true)) image->sprite = sprites[size_t(index)];
}

/// Slot 1's count added to slot 0's, which then shows both; saturated rather than wrapped.
void MergeSlotCounts(std::array<int32_t, 2>& counts) {
    const int64_t sum = int64_t(counts[0]) + counts[1];
    counts[0] = int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    counts[1] = 0;
}

/// Where a goal display stands in the world, for a flight that ends on it: displays are widgets
/// on the screen overlay, so their screen point is carried through the main camera.
Vec3 WorldPointOf(const GameObject& display) {
    const Camera* camera = Camera::main();
    auto screen = ScreenPointOf(display);
    // Without a main camera or a screen point, the display's own world position has to serve as
    // the end of the flight.
    if (!camera || !screen) return display.transform().position();
    return camera->ScreenToWorldPoint({screen->x, screen->y, 0});
}

}  // namespace

void LevelManager::InitTargets() {
    ShowGoalDisplay(ingrObject.get(), blocksObject.get(), scoreTargetObject.get(), {kSlot0X, kSlot1X}, targetBlocks);
    goalCountsAtStart = ingrCountTarget;
    blockLayersAtStart = targetBlocks;
}

void LevelManager::ShowGoalDisplay(GameObject* ingr, GameObject* blocks, GameObject* score, Vec2 slotX,
                                   int32_t blockLayers) {
    GameObject* slot1 = ingr ? ingr->FindChild("Ingr1") : nullptr;
    GameObject* slot2 = ingr ? ingr->FindChild("Ingr2") : nullptr;
    Show(blocks, false);
    Show(ingr, false);
    Show(score, false);
    Show(slot1, true);
    Show(slot2, true);
    SetLocalX(slot1, slotX.x);
    SetLocalX(slot2, slotX.y);

    auto& counts = ingrCountTarget;
    if (counts[0] == 0 && counts[1] == 0) {
        Show(ingr, false);
    } else if (counts[0] > 0 || counts[1] > 0) {
        Show(blocks, false);
        Show(ingr, true);
        if (target == Target::COLLECT) {
            if (counts[0] > 0 && counts[1] > 0 && collectItems[0] == collectItems[1]) {
                MergeSlotCounts(counts);
                collectItems[1] = CollectItems::None;
            }
            SetSlotPicture(slot1, ingrediendSprites, int32_t(collectItems[0]), 2);
            SetSlotPicture(slot2, ingrediendSprites, int32_t(collectItems[1]), 2);
        } else if (target == Target::INGREDIENT) {
            if (counts[0] > 0 && counts[1] > 0 && ingrTarget[0] == ingrTarget[1]) {
                MergeSlotCounts(counts);
                ingrTarget[1] = Ingredients::None;
            }
            SetSlotPicture(slot1, ingrediendSprites, int32_t(ingrTarget[0]), 0);
            SetSlotPicture(slot2, ingrediendSprites, int32_t(ingrTarget[1]), 0);
        }
        if (counts[0] == 0 && counts[1] > 0) {
            Show(slot1, false);
            SetLocalX(slot2, 0);
        } else if (counts[0] > 0 && counts[1] == 0) {
            Show(slot2, false);
            SetLocalX(slot1, 0);
        }
    }
    if (blockLayers > 0) {
        Show(blocks, true);
    } else if (counts[0] == 0 && counts[1] == 0) {
        Show(ingr, false);
        Show(blocks, false);
        Show(score, true);
    }
}

void LevelManager::CheckCollectedTarget(GameObject* object) {
    if (!object) return;
    Item* piece = object->GetComponent<Item>();
    for (int i = 0; i < 2; ++i) {
        if (ingrCountTarget[size_t(i)] <= 0 || !piece) continue;
        // Compared in 64 bits: neither a piece's colour code nor a slot's kind may wrap into a match.
        if (piece->currentType == ItemsTypes::NONE && int64_t(piece->COLOR) + 1 == int64_t(collectItems[size_t(i)])) {
            const Sprite* sprite = size_t(piece->COLOR) < piece->items.size() ? piece->items[size_t(piece->COLOR)] : nullptr;
            StartFlight(*object, sprite, 0.5f, i);
        } else if (piece->currentType == ItemsTypes::INGREDIENT &&
                   int64_t(piece->COLOR) == int64_t(ingrTarget[size_t(i)]) + kIngredientColorBase) {
            GameObject* picture = object->childCount() > 0 ? object->GetChild(0) : nullptr;
            auto* renderer = picture ? picture->GetComponent<SpriteRenderer>() : nullptr;
            StartFlight(*object, renderer ? renderer->sprite : nullptr, 0.5f, i);
        }
    }
    if (targetBlocks > 0 && object->GetComponent<Square>()) {
        auto* renderer = object->GetComponent<SpriteRenderer>();
        StartFlight(*object, renderer ? renderer->sprite : nullptr, 1.0f, 0);
    }
}

// The flight works on a separate object that takes only the name and position of `from`, so the
// source piece or square need not outlive this call.
void LevelManager::StartFlight(GameObject& from, const Sprite* sprite, float scale, int slot) {
    GameObject* copy = GameObject::Create(from.name + "Fly");
    copy->transform().SetPosition(from.transform().position());
    copy->transform().localScale = {scale, scale, 1};
    auto& renderer = copy->AddComponent<SpriteRenderer>();
    renderer.sortingLayer = SortingLayers::IdOf("UI");
    renderer.sortingOrder = 1;
    renderer.sprite = sprite;
    StartCoroutine(StartAnimateIngredient(copy, slot));
}

Routine LevelManager::StartAnimateIngredient(Ref<GameObject> flyingCopy, int slot) {
    int32_t& count = ingrCountTarget[size_t(slot)];
    // The count drops before the first wait, not on landing, so a win test made during the flight
    // already includes this piece. It stops at zero.
    if (count > 0) count -= 1;
    ingredientFly = true;
    GameObject* destination = nullptr;
    if (targetBlocks > 0) destination = blocksObject.get();
    else if (ingrObject) destination = ingrObject->FindChild(slot == 0 ? "Ingr1" : "Ingr2");
    if (!flyingCopy) co_return;
    const Vec3 start = flyingCopy->transform().localPosition;
    // With no display to fly to, the end equals the start: x stays fixed and y swings away and
    // back before the copy is removed.
    const Vec3 end = destination ? WorldPointOf(*destination) : start;
    Random& random = Engine::Get().random();
    // Keys are in units of d, not seconds. x arrives at 0.4 and y at 0.5, with a random detour in
    // y at 0.2 that bends the path.
    const std::vector<Keyframe> xCurve = {{0, start.x}, {0.4f, end.x}};
    const std::vector<Keyframe> yCurve = {{0, start.y}, {0.2f, start.y + random.Range(-2.0f, 0.5f)}, {0.5f, end.y}};
    // The loop ends when d reaches 0.5, so a speed of 0.4 gives a flight of about 1.25 seconds and
    // 0.6 one of about 0.83.
    const float speed = random.Range(0.4f, 0.6f);
    const float startTime = Time::time();
    float d = 0;
    while (d < 0.5f) {
        if (!flyingCopy) break;  // the level was left while the copy flew
        d = (Time::time() - startTime) * speed;
        Transform& t = flyingCopy->transform();
        t.localPosition = {EvaluateKeys(xCurve, d), EvaluateKeys(yCurve, d), 0};
        t.localRotation -= 1000 * Time::deltaTime();
        co_await WaitForFixedUpdate();
    }
    if (flyingCopy) GameObject::Destroy(flyingCopy.get());
    // The landing may settle the level, but not once play has ended, nor while another ingredient
    // is still falling.
    if (GameStatus == GameState::Playing && !IsIngredientFalling()) CheckWinLose();
    ingredientFly = false;
}

void LevelManager::ResetTimeBonus() {
    timeBonusLeft = limitType == LIMIT::TIME ? kTimeBonusLimits * std::max(Limit, 0) : 0;
}

void LevelManager::AddTimeBonus(int32_t seconds) {
    const int32_t added = std::clamp(seconds, 0, timeBonusLeft);
    timeBonusLeft -= added;
    Limit += added;
}

// Outside play the loop keeps waiting without touching the limit, so a pause costs no time. Only
// the Map state ends it. The first second is taken at once, before the first wait.
Routine LevelManager::TimeTick() {
    for (;;) {
        if (GameStatus == GameState::Playing && limitType == LIMIT::TIME) {
            Limit -= 1;
            // While pieces fall the test is put off but the clock runs on, so Limit can pass below
            // zero. CheckWinLose sets it back to 0.
            if (IsAllItemsFallDown()) CheckWinLose();
        }
        if (GameStatus == GameState::Map) co_return;
        co_await WaitForSeconds(1);
    }
}

// Safe to call repeatedly during play: while the limit lasts it can only declare a win, and it
// does nothing if the goal is still open.
void LevelManager::CheckWinLose() {
    Log("check win lose");
    bool reached = true;
    switch (target) {
        case Target::BLOCKS: reached = TargetBlocks() <= 0; break;
        case Target::COLLECT:
        case Target::INGREDIENT: reached = ingrCountTarget[0] <= 0 && ingrCountTarget[1] <= 0; break;
        default: break;  // a score goal is decided by the score alone, when the limit runs out
    }
    // An early win needs both the goal and the first star. With star1 at 500, a cleared goal and a
    // score of 400, play goes on, and the level fails if the limit runs out at that score.
    if (Limit > 0) {
        if (target != Target::SCORE && reached && Score >= star1) gameStatus(GameState::PreWinAnimations);
        return;
    }
    Limit = 0;
    gameStatus(!reached || Score < star1 ? GameState::PreFailed : GameState::PreWinAnimations);
}

}  // namespace tessera
