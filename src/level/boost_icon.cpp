/*
 * Turns a press into a choice, a cancellation or a request for the shop, and keeps the button's
 * picture in step with the store. Boosts chosen before a level only set counters on LevelManager,
 * which SetPreBoosts later applies and reports as spent. The others become the controller's
 * activated boost, which locks the remaining in-game buttons.
 */
#include "level/boost_icon.h"

#include <functional>
#include <string>

#include "level/level_manager.h"
#include "items/sound.h"
#include "kit/windows.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/text.h"
#include "kit/fit_text.h"

namespace tessera {

namespace {

void Show(const GameObject& button, const char* child, bool shown) {
    if (GameObject* c = button.FindChild(child)) c->SetActive(shown);
}

}  // namespace

void BoostIcon::OnEnable() {
    // A check mark left from a level the player never started would claim a choice that is gone.
    if (const LevelManager* level = LevelManager::THIS; level && level->GameStatus == GameState::Map)
        Show(gameObject(), "Indicator/Image/Check", false);
    Update();
}

void BoostIcon::Update() {
    const int32_t count = BoostCount();
    if (Text* label = boostCount.get(); label && (label != shownOn_ || count != shownCount_)) {
        // The size is taken only when the label is new to this button; read again later, it could
        // be the shrunken size, and the text would keep getting smaller.
        if (label != shownOn_) countSize_ = label->fontSize;
        ShowFitted(*label, std::to_string(count), countSize_);
        shownOn_ = label;
        shownCount_ = count;
    }
    if (!check) ShowPlus(count < 1);
}

void BoostIcon::ActivateBoost() {
    LevelManager* level = LevelManager::THIS;
    if (!level) return;
    if (level->ActivatedBoost() == this) {
        UnCheckBoost();
        return;
    }
    if (IsLocked() || check) return;
    if (level->GameStatus != GameState::Playing && level->GameStatus != GameState::Map) return;
    if (BoostCount() < 1) {
        OpenBoostShop(type);
        return;
    }
    switch (type) {
        case BoostType::Colorful_bomb: level->BoostColorfullBomb = 1; break;
        case BoostType::Packages: level->BoostPackage = LevelManager::kPreBoostPieces; break;
        case BoostType::Stripes: level->BoostStriped = LevelManager::kPreBoostPieces; break;
        default:
            // A press while the board is blocked is dropped. ActivatedBoost applies extra moves or
            // time at once and clears the choice again.
            if (!level->DragBlocked()) level->ActivatedBoost(this);
            return;
    }
    Check();
}

void BoostIcon::UnCheckBoost() {
    if (LevelManager* level = LevelManager::THIS) {
        // Written directly because ActivatedBoost(nullptr) would raise OnBoostSpent during play
        // and charge for an unused boost.
        level->activatedBoost = nullptr;
        level->UnLockBoosts();
    }
}

void BoostIcon::InitBoost() {
    Show(gameObject(), "Indicator/Image/Check", false);
    Show(gameObject(), "Indicator/Image/Count", true);
    // Clears the counters of all three pre-level boosts, whichever button this is, so a reset
    // after another button's choice would lose that choice.
    if (LevelManager* level = LevelManager::THIS) level->BoostColorfullBomb = level->BoostPackage = level->BoostStriped = 0;
    check = false;
}

void BoostIcon::Check() {
    check = true;
    Show(gameObject(), "Indicator/Image/Check", true);
    Show(gameObject(), "Indicator/Image/Count", false);
}

void BoostIcon::LockBoost() {
    Show(gameObject(), "Lock", true);
    Show(gameObject(), "Indicator", false);
}

void BoostIcon::UnLockBoost() {
    Show(gameObject(), "Lock", false);
    Show(gameObject(), "Indicator", true);
}

bool BoostIcon::IsLocked() const {
    GameObject* lock = gameObject().FindChild("Lock");
    return lock && lock->activeSelf();
}

int32_t BoostIcon::BoostCount() const {
    // Asked every frame by every button; the store says when its values change.
    const KeyValueStore& store = Engine::Get().store();
    // The type is compared too, as it picks the key: a button given another type must not show the
    // old count.
    if (store.revision() != readRevision_ || type != readType_) {
        readCount_ = store.GetInt(BoostTypeName(type));
        readRevision_ = store.revision();
        readType_ = type;
    }
    return readCount_;
}

void BoostIcon::OpenBoostShop(BoostType boostType) {
    PlaySound("click");
    OnShopWanted.Raise(*this, boostType);
}

void BoostIcon::ShowPlus(bool show) {
    // Kept after the first successful lookup, since Update comes here every frame while check is
    // false.
    if (!plus_) plus_ = gameObject().FindChild("Indicator/Plus");
    if (GameObject* plus = plus_.get()) plus->SetActive(show);
}

}  // namespace tessera
