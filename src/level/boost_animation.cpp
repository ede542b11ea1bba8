#include "level/boost_animation.h"

#include "level/level_manager.h"
#include "board/square.h"
#include "items/item.h"
#include "items/sound.h"
#include "platform/game_object.h"
#include "platform/particles.h"

namespace tessera {

namespace {

constexpr float kFireworkLife = 1.0f;
constexpr float kCircleLife = 0.4f;

Color SparkColor(const BoostAnimation& effect) {
    const LevelManager* level = LevelManager::THIS;
    const Square* cell = effect.square.get();
    const Item* piece = cell ? cell->item.get() : nullptr;
    // Only plain colours have a spark colour; a recolour has no one colour of its own.
    if (effect.type == BoostType::Random_color || !level || !piece || piece->COLOR < 0 ||
        size_t(piece->COLOR) >= level->scoresColors.size())
        return Color::White();
    return level->scoresColors[size_t(piece->COLOR)];
}

}  // namespace

void BoostAnimation::Awake() {
    Expose("ShowEffect", [this] { ShowEffect(); });
    Expose("OnFinished", [this] { OnFinished(type); });
}

void BoostAnimation::ShowEffect() {
    const Vec3 at = transform().position();
    if (GameObject* firework = GameObject::Instantiate("Prefabs/Effects/Firework", at)) {
        if (auto* sparks = firework->GetComponent<ParticleSystem>()) sparks->startColor = SparkColor(*this);
        GameObject::Destroy(firework, kFireworkLife);
    }
    if (type == BoostType::Random_color)
        if (GameObject* circle = GameObject::Instantiate("Prefabs/Effects/CircleExpl", at))
            GameObject::Destroy(circle, kCircleLife);
}

void BoostAnimation::OnFinished(BoostType boostType) {
    LevelManager* level = LevelManager::THIS;
    Square* cell = square.get();
    // Without its cell the level it was used in has gone; the next level starts unblocked anyway.
    if (level && cell) {
        if (boostType == BoostType::Bomb) {
            if (Item* piece = cell->item.get()) piece->DestroyItem(false, "", false);
        } else if (boostType == BoostType::Random_color) {
            // The block is clamped to the board: at an edge a piece may be met twice and keeps the
            // colour it got last.
            for (Square* around : level->GetSquaresAround(*cell))
                if (Item* piece = around ? around->item.get() : nullptr; piece && piece->currentType == ItemsTypes::NONE)
                    piece->GenColor(-1, true);
        }
        level->StartCoroutine(level->FindMatchDelay());
        PlaySound("explosion");
    }
    GameObject::Destroy(&gameObject());
}

}  // namespace tessera
