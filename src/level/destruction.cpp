// The controller's side of destruction: score pop-ups, the destroy-effect pool, stripe beams, the
// double colour bomb sweep, clearing the board for a reshuffle, and the wait for finished bursts.
#include <string>

#include "level/level_manager.h"
#include "board/square.h"
#include "items/item.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/text.h"

namespace tessera {

namespace {

constexpr float kPopupLifetime = 0.3f;
constexpr float kPopupScale = 1 / 1.5f;
constexpr float kEffectLifetime = 1.0f;
constexpr float kBurstLifetime = 1.0f;
constexpr float kDoubleBombColumnPause = 0.3f;
constexpr int kIdleEffectColor = 10;

}  // namespace

// An effect draws one burst child per piece colour, so the pool marks a free effect by switching the
// whole effect object off, where a single-sprite effect would switch off its renderer.
void LevelManager::CreateItemExplPool() {
    for (Ref<GameObject>& slot : itemExplPool) {
        GameObject* effect = GameObject::Instantiate("Prefabs/Effects/ItemExpl", transform().position());
        if (effect) effect->SetActive(false);
        slot = effect;
    }
}

GameObject* LevelManager::GetExplFromPool() {
    for (const Ref<GameObject>& slot : itemExplPool) {
        GameObject* effect = slot.get();
        if (!effect || effect->activeSelf()) continue;
        effect->SetActive(true);
        StartCoroutine(HideDelayed(effect));
        return effect;
    }
    return nullptr;
}

Routine LevelManager::HideDelayed(Ref<GameObject> gm) {
    co_await WaitForSeconds(kBurstLifetime);
    GameObject* effect = gm.get();
    if (!effect) co_return;
    if (auto* burst = effect->GetComponent<Animator>()) {
        burst->SetTrigger("stop");
        burst->SetInteger("color", kIdleEffectColor);
    }
    effect->SetActive(false);
}

void LevelManager::StrippedShow(GameObject* obj, bool horrizontal) {
    if (!obj) return;
    GameObject* beam = GameObject::Instantiate(stripesEffect, obj->transform().position());
    if (!beam) return;
    // Turned about the axis towards the viewer: a quarter turn stands the beam upright.
    if (!horrizontal) beam->transform().localRotation = 90;
    GameObject::Destroy(beam, kEffectLifetime);
}

void LevelManager::PopupScore(int value, Vec3 pos, int color) {
    Score += value;
    UpdateBar();
    CheckStars();
    if (!showPopupScores) return;
    GameObject* popup = GameObject::Instantiate(popupScore, pos);
    if (!popup) return;
    if (Text* text = popup->GetComponentInChildren<Text>(true)) {
        text->text = std::to_string(value);
        if (color >= 0 && size_t(color) < scoresColors.size()) {
            text->color = scoresColors[size_t(color)];
            if (size_t(color) < scoresColorsOutline.size()) text->outlineColor = scoresColorsOutline[size_t(color)];
        }
    }
    if (GameObject* canvas = ScoreCanvas()) popup->SetParent(canvas, true);
    popup->transform().localScale = {kPopupScale, kPopupScale, kPopupScale};
    GameObject::Destroy(popup, kPopupLifetime);
}

GameObject* LevelManager::ScoreCanvas() {
    // Asked again only when the one found has gone or been switched off, as a find would skip it.
    GameObject* canvas = scoreCanvas_.get();
    if (!canvas || !canvas->activeInHierarchy()) scoreCanvas_ = canvas = GameObject::Find("CanvasScore");
    return canvas;
}

bool LevelManager::IsAllDestoyFinished() const {
    for (GameObject* object : GameObject::FindGameObjectsWithTag("Item")) {
        const Item* piece = object->GetComponent<Item>();
        if (!piece || (piece->destroying && !piece->animationFinished)) return false;
    }
    return true;
}

void LevelManager::DestroyItems(bool withoutEffects) {
    for (GameObject* object : GameObject::FindGameObjectsWithTag("Item")) {
        Item* piece = object->GetComponent<Item>();
        if (!piece || piece->currentType != ItemsTypes::NONE) continue;
        if (withoutEffects) piece->StartCoroutine(piece->SmoothDestroyCor());
        else piece->DestroyItem(false, "", false);
    }
}

void LevelManager::DestroyDoubleBomb(int col) {
    StartCoroutine(DestroyDoubleBombCor(col));
    StartCoroutine(DestroyDoubleBombCorBack(col));
}

Routine LevelManager::DestroyDoubleBombSweep(int col, int step) {
    for (int i = step > 0 ? col : col - 1; i >= 0 && i < maxCols; i += step) {
        for (const Ref<Item>& r : GetColumn(i))
            if (Item* piece = r.get()) piece->DestroyItem(true, "", true);
        co_await WaitForSeconds(kDoubleBombColumnPause);
    }
    // The longer of the two sweeps (the leftward one when they are even) starts the cascade, so
    // it begins once the board is clear.
    const bool rightLonger = maxCols - 1 - col >= col;
    if (rightLonger == (step > 0)) FindMatches();
}

void LevelManager::SetTypeByColor(int p, ItemsTypes kind) {
    for (GameObject* object : GameObject::FindGameObjectsWithTag("Item")) {
        Item* piece = object->GetComponent<Item>();
        if (!piece || piece->COLOR != p) continue;
        piece->nextType = IsStriped(kind) ? ItemsTypes(Engine::Get().random().RangeInclusive(1, 2)) : kind;
        piece->ChangeType();
        if (kind == ItemsTypes::NONE) destroyAnyway.emplace_back(piece);
    }
}

}  // namespace tessera
