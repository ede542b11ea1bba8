// The controller's share of the boosts: the boost chosen during play, the tap boosts fired on a
// pressed piece, and the boosts chosen before a level, applied once its board is ready.
#include "level/level_manager.h"
#include "board/square.h"
#include "items/item.h"
#include "items/sound.h"
#include "level/boost_animation.h"
#include "level/boost_icon.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace tessera {

namespace {

// The effect draws over the piece it acts on and the obstacles around it.
constexpr int kTapEffectOrder = 4;

struct TapBoost {
    const char* effect;
    const char* sound;
};

/// What the chosen boost does to a press on `piece`; none when it cannot act on that piece (the
/// bomb spares colour bombs and ingredients, the recolour colour bombs).
const TapBoost* TapBoostFor(BoostType chosen, const Item& piece) {
    static constexpr TapBoost kBomb{"Prefabs/Effects/bomb", "boostBomb"};
    static constexpr TapBoost kRecolour{"Prefabs/Effects/random_color_item", "boostColorReplace"};
    const ItemsTypes kind = piece.currentType;
    if (chosen == BoostType::Bomb && kind != ItemsTypes::BOMB && kind != ItemsTypes::INGREDIENT) return &kBomb;
    if (chosen == BoostType::Random_color && kind != ItemsTypes::BOMB) return &kRecolour;
    return nullptr;
}

/// Turns up to `count` random plain pieces into what `kind` gives each; true when any was turned.
template <class KindOf>
bool ConvertRandomPieces(const LevelManager& level, int32_t count, KindOf kind) {
    const ItemList chosen = level.GetRandomItems(count);
    for (const Ref<Item>& piece : chosen) {
        piece->nextType = kind();
        piece->boost = true;
        piece->ChangeType();
    }
    return !chosen.empty();
}

}  // namespace

BoostType LevelManager::ActivatedBoostType() const {
    const BoostIcon* chosen = activatedBoost.get();
    return chosen ? chosen->type : BoostType::None;
}

void LevelManager::ActivatedBoost(BoostIcon* boost) {
    if (!boost) {
        // Only a boost used in play is paid for; preparing a level drops an unused choice.
        if (const BoostIcon* chosen = activatedBoost.get(); chosen && GameStatus == GameState::Playing)
            OnBoostSpent.Raise(chosen->type);
        UnLockBoosts();
    }
    activatedBoost = boost;
    if (!boost) return;
    LockBoosts();
    if (boost->type == BoostType::ExtraMoves || boost->type == BoostType::ExtraTime) {
        Limit += limitType == LIMIT::MOVES ? kExtraMoves : kExtraSeconds;
        ActivatedBoost(nullptr);
    }
}

void LevelManager::LockBoosts() {
    for (const Ref<BoostIcon>& button : InGameBoosts)
        if (button && button.get() != activatedBoost.get()) button->LockBoost();
}

void LevelManager::UnLockBoosts() {
    for (const Ref<BoostIcon>& button : InGameBoosts)
        if (button) button->UnLockBoost();
}

bool LevelManager::FireTapBoost(Item& piece) {
    const TapBoost* boost = TapBoostFor(ActivatedBoostType(), piece);
    Square* cell = piece.square.get();
    if (!boost || !cell) return false;
    PlaySound(boost->sound);
    // Nothing may move until the effect's cascade has ended.
    DragBlocked(true);
    // On the field, so the effect takes the board's scale and goes with it.
    GameObject* effect = GameObject::Instantiate(boost->effect, piece.transform().position(),
                                                 piece.transform().rotation(), piece.gameObject().parent());
    if (effect) {
        if (auto* renderer = effect->GetComponentInChildren<SpriteRenderer>()) renderer->sortingOrder = kTapEffectOrder;
        if (auto* animation = effect->GetComponent<BoostAnimation>()) animation->square = cell;
    } else {
        // Without its effect nothing would end the block: the board takes input again.
        DragBlocked(false);
        return true;
    }
    ActivatedBoost(nullptr);
    return true;
}

bool LevelManager::IsHandBoostActive() const { return ActivatedBoostType() == BoostType::Hand; }

void LevelManager::ClearActivatedBoost() { ActivatedBoost(nullptr); }

void LevelManager::SetPreBoosts() {
    Random& random = Engine::Get().random();
    // The three draws are independent; a piece made special by one is no longer plain for the next.
    // A boost is paid for only when it found a piece to turn.
    if (BoostPackage > 0 && ConvertRandomPieces(*this, BoostPackage, [] { return ItemsTypes::PACKAGE; }))
        OnBoostSpent.Raise(BoostType::Packages);
    BoostPackage = 0;
    if (BoostColorfullBomb > 0 && ConvertRandomPieces(*this, BoostColorfullBomb, [] { return ItemsTypes::BOMB; }))
        OnBoostSpent.Raise(BoostType::Colorful_bomb);
    BoostColorfullBomb = 0;
    if (BoostStriped > 0 &&
        ConvertRandomPieces(*this, BoostStriped, [&random] { return ItemsTypes(random.RangeInclusive(1, 2)); }))
        OnBoostSpent.Raise(BoostType::Stripes);
    BoostStriped = 0;
}

}  // namespace tessera
