// Layers on cells: block layers and obstacles, how they are stacked from the level file, and what
// a hit on a cell does to them.
#include <array>

#include "board/level_manager.h"
#include "board/square.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/sprite.h"

namespace tessera {

namespace {

struct ObstacleKind {
    SquareTypes type;
    std::string LevelManager::*prefab;
    int sortingOrder;  ///< kTemplateOrder keeps the template's own
};
constexpr int kTemplateOrder = -1;

// Tested in this order; the first kind that matches is the one built.
constexpr std::array<ObstacleKind, 4> kObstacleKinds{{
    {SquareTypes::WIREBLOCK, &LevelManager::wireBlockPrefab, 3},
    {SquareTypes::SOLIDBLOCK, &LevelManager::solidBlockPrefab, 3},
    {SquareTypes::UNDESTROYABLE, &LevelManager::undesroyableBlockPrefab, kTemplateOrder},
    {SquareTypes::THRIVING, &LevelManager::thrivingBlockPrefab, 3},
}};

// The layer z offsets keep layers in front of the cell background and obstacles in front of the
// piece they cover.
constexpr Vec3 kBlockLayerOffset{0, 0, -0.01f};
constexpr Vec3 kObstacleOffset{0, 0, -0.5f};
constexpr int kFlyingLayerOrder = 4;
constexpr float kRemovedLayerLinger = 1.5f;

GameObject* CreateLayer(const std::string& prefab, Square& square, Vec3 offset) {
    GameObject& cell = square.gameObject();
    GameObject* layer = GameObject::Instantiate(prefab, cell.transform().TransformPoint(offset), 0, &cell);
    TESSERA_ASSERT(layer, "every layer kind needs its template registered");
    layer->transform().localPosition = offset;
    square.block.emplace_back(layer);
    return layer;
}

void PlayBlockDestroySound() {
    GameObject* bank = GameObject::Find("SoundBase");
    AudioSource* source = bank ? bank->GetComponent<AudioSource>() : nullptr;
    if (source) source->PlayOneShot(Engine::Get().clips().Get("block_destroy"));
}

// A knocked-off obstacle spins away: tossed up and a little sideways, then falls off the board.
void FlyOff(GameObject& layer) {
    PlayBlockDestroySound();
    if (auto* spin = layer.GetComponent<Animation>()) spin->Play("BrickRotate");
    if (auto* renderer = layer.GetComponent<SpriteRenderer>()) renderer->sortingOrder = kFlyingLayerOrder;
    auto& body = layer.AddComponent<Rigidbody2D>();
    Random& random = Engine::Get().random();
    const float sideways = random.InsideUnitCircle().x;
    const int spread = random.RangeInclusive(30, 199);
    const int lift = random.RangeInclusive(100, 149);
    body.AddRelativeForce({sideways * float(spread), float(lift)});
}

}  // namespace

GameObject* LevelManager::AddBlockLayer(Square& square) {
    GameObject* layer = CreateLayer(blockPrefab, square, kBlockLayerOffset);
    square.type = SquareTypes::BLOCK;
    return layer;
}

void LevelManager::CreateObstacles(int col, int row, GameObject* square, SquareTypes type) {
    Square* cell = square ? square->GetComponent<Square>() : nullptr;
    TESSERA_ASSERT(cell, "obstacles go on cells");
    const size_t index = size_t(row) * size_t(maxCols) + size_t(col);
    const SquareTypes fromFile =
        index < levelSquaresFile.size() ? levelSquaresFile[index].obstacle : SquareTypes::NONE;
    for (const ObstacleKind& kind : kObstacleKinds) {
        if (type != kind.type && !(type == SquareTypes::NONE && fromFile == kind.type)) continue;
        GameObject* layer = CreateLayer(this->*kind.prefab, *cell, kObstacleOffset);
        if (kind.sortingOrder != kTemplateOrder)
            if (auto* renderer = layer->GetComponent<SpriteRenderer>())
                renderer->sortingOrder = kind.sortingOrder;
        cell->type = kind.type;
        if (kind.type == SquareTypes::THRIVING) cell->DestroyItemWithoutCredit();
        return;
    }
}

void Square::DestroyBlock() {
    if (type == SquareTypes::UNDESTROYABLE) return;
    // A hit next to a solid or thriving block chips it too; those two never pass a hit on, so the
    // chain stops after one step.
    if (type != SquareTypes::SOLIDBLOCK && type != SquareTypes::THRIVING)
        for (Square* neighbour : GetAllNeghbors())
            if (neighbour->IsHaveDestroybleObstacle()) neighbour->DestroyBlock();
    if (block.empty()) return;
    const SquareTypes kind = type;
    PayForTopLayer(kind);
    RemoveTopLayer(kind != SquareTypes::BLOCK);
}

void Square::PayForTopLayer(SquareTypes kind) {
    LevelManager& level = Level();
    const Vec3 here = transform().position();
    switch (kind) {
        case SquareTypes::BLOCK:
            level.CheckCollectedTarget(gameObject().FindChild("Block(Clone)"));
            level.PopupScore(level.scoreForBlock, here, 0);
            level.TargetBlocks(level.TargetBlocks() - 1);
            break;
        case SquareTypes::WIREBLOCK:
            level.PopupScore(level.scoreForWireBlock, here, 0);
            break;
        case SquareTypes::SOLIDBLOCK:
            level.PopupScore(level.scoreForSolidBlock, here, 0);
            break;
        case SquareTypes::THRIVING:
            level.PopupScore(level.scoreForThrivingBlock, here, 0);
            level.thrivingBlockDestroyed = true;
            break;
        default:
            break;
    }
}

void Square::RemoveTopLayer(bool flyOff) {
    if (GameObject* top = block.back().get()) {
        if (flyOff) {
            FlyOff(*top);
        } else if (auto* renderer = top->GetComponent<SpriteRenderer>()) {
            renderer->SetEnabled(false);  // a block layer just vanishes, lingering unseen like a flying one
        }
        GameObject::Destroy(top, kRemovedLayerLinger);
    }
    if (block.size() >= 2) type = SquareTypes::BLOCK;
    block.pop_back();
    if (block.empty()) type = SquareTypes::EMPTY;
}


}  // namespace tessera
