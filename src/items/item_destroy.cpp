// Destruction of a piece: its animation and effects, score and goal credit, the hit on its cell, its
// special effect, the special it leaves behind, and the removal of its object.
#include "board/board.h"
#include "board/square.h"
#include "items/item.h"
#include "items/sound.h"
#include "platform/animation.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/particles.h"

namespace tessera {

namespace {

constexpr float kEffectLifetime = 1.0f;
constexpr float kPackageFuse = 0.1f;
constexpr int kTimeBonusSeconds = 5;

}  // namespace

void Item::DestroyItem(bool showScore, const std::string& /*anim_name*/, bool explEffect) {
    if (destroying || gameObject().destroyed()) return;
    StopBreathing();
    destroying = true;
    // The piece keeps its cell to know where it was; the cell forgets it, unless another piece has
    // taken the cell meanwhile.
    if (Square* cell = square.get(); cell && cell->item == this) cell->item = nullptr;
    StartCoroutine(DestroyCor(showScore, explEffect));
}

void Item::PlayDestroyAnimation(const std::string& anim_name) {
    if (anim) anim->SetTrigger(anim_name);
}

Routine Item::DestroyCor(bool showScore, bool explEffect) {
    Board& level = OwnBoard();
    switch (currentType) {
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED: PlayDestroyAnimation("destroy"); break;
        case ItemsTypes::PACKAGE: {
            PlayDestroyAnimation("destroy");
            co_await WaitForSeconds(kPackageFuse);
            if (GameObject* firework = GameObject::Instantiate("Prefabs/Effects/Firework", transform().position())) {
                if (COLOR >= 0 && size_t(COLOR) < level.scoresColors.size())
                    if (auto* sparks = firework->GetComponentInChildren<ParticleSystem>())
                        sparks->startColor = level.scoresColors[size_t(COLOR)];
                GameObject::Destroy(firework, kEffectLifetime);
            }
            break;
        }
        case ItemsTypes::BOMB:
        case ItemsTypes::INGREDIENT: break;
        case ItemsTypes::NONE: {
            PlayDestroyAnimation("destroy");
            if (GameObject* effect = level.GetExplFromPool()) {
                if (auto* events = effect->GetComponent<ItemAnimEvents>()) events->item = this;
                effect->transform().localScale = {0.5f, 0.5f, 0.5f};
                effect->transform().SetPosition(transform().position());
                if (auto* burst = effect->GetComponent<Animator>()) burst->SetInteger("color", COLOR);
                PlayRandomSound("destroy", 4);
            }
            if (explEffect)
                if (GameObject* flash = GameObject::Instantiate("Prefabs/Effects/Replace", transform().position()))
                    GameObject::Destroy(flash, kEffectLifetime);
            break;
        }
    }

    if (level.limitType == LIMIT::TIME)
        if (GameObject* mark = gameObject().FindChild("5sec")) {
            mark->SetParent(nullptr);
            if (auto* flight = mark->GetComponent<Animation>()) flight->Play("5secfly");
            GameObject::Destroy(mark, kEffectLifetime);
            if (level.gameStatus() == GameState::Playing) level.AddTimeBonus(kTimeBonusSeconds);
        }
    level.OnPieceRemoved.Raise({&gameObject(), transform().position(), COLOR, showScore});

    // Specials fire at once; a plain piece lets its burst play first. A special whose kind was
    // cleared for its own firing gets it back through the kind mirror and stops waiting then.
    while (!animationFinished && currentType == ItemsTypes::NONE) co_await WaitForFixedUpdate();

    if (Square* cell = square.get()) cell->DestroyBlock();
    switch (currentType) {
        case ItemsTypes::VERTICAL_STRIPPED: DestroyVertical(); break;
        case ItemsTypes::HORIZONTAL_STRIPPED: DestroyHorizontal(); break;
        case ItemsTypes::PACKAGE: DestroyPackage(); break;
        case ItemsTypes::BOMB:
            if (level.gameStatus() == GameState::PreWinAnimations) {
                const ItemList partner = level.GetRandomItems(1);
                if (!partner.empty() && partner[0]) CheckChocoBomb(this, partner[0].get());
            }
            break;
        case ItemsTypes::NONE:
        case ItemsTypes::INGREDIENT: break;
    }

    if (nextType != ItemsTypes::NONE)
        if (Square* cell = square.get())
            if (Item* special = cell->GenItem(true)) {
                special->nextType = nextType;
                special->SetColor(COLOR);
                special->ChangeType();
            }
    if (destroying) GameObject::Destroy(&gameObject());
}

void Item::DestroyLine(FindSeparating along) {
    PlaySound("strippedExplosion");
    Board& level = OwnBoard();
    const bool row = along == FindSeparating::HORIZONTAL;
    level.StrippedShow(&gameObject(), row);
    const Square* cell = square.get();
    if (!cell) return;
    const int index = row ? cell->row : cell->col;
    for (const Ref<Item>& r : level.GetLine(along, index))
        if (Item* piece = r.get(); piece && !piece->SparedBySweeps()) piece->DestroyItem(true, "", false);
    for (Square* obstacle : level.GetLineSquaresObstacles(along, index)) obstacle->DestroyBlock();
}

void Item::DestroyPackage() {
    PlaySound("destroyPackage");
    if (const Square* cell = square.get())
        for (const Ref<Item>& r : OwnBoard().GetItemsAround(*cell))
            if (Item* piece = r.get(); piece && !piece->SparedBySweeps()) piece->DestroyItem(true, "destroy_package", false);
    PlaySound("explosion");
    currentType = ItemsTypes::NONE;
    Attend();
    DestroyItem(true, "", false);
}

void Item::DestroyColor(int p) {
    PlaySound("colorBombExpl");
    for (GameObject* object : GameObject::FindGameObjectsWithTag("Item"))
        if (Item* piece = object->GetComponent<Item>(); piece && piece->COLOR == p) piece->DestroyItem(true, "", true);
}

void Item::SmoothDestroy() { StartCoroutine(SmoothDestroyCor()); }

Routine Item::SmoothDestroyCor() {
    // The piece leaves the board now, not when its fade ends: its cell takes a new piece meanwhile and
    // the board is played on, so nothing may find it there (a colour bomb would pay for it again).
    destroying = true;
    if (Square* cell = square.get(); cell && cell->item == this) cell->item = nullptr;
    if (anim) anim->SetTrigger("disAppear");
    co_await WaitForSeconds(1.0f);
    GameObject::Destroy(&gameObject());
}

}  // namespace tessera
