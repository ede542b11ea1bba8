// Building a level's layers: the block layers and obstacles the level file puts on each cell.
#include <array>

#include "level/level_manager.h"
#include "board/square.h"
#include "platform/game_object.h"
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

GameObject* CreateLayer(const std::string& prefab, Square& square, Vec3 offset) {
    GameObject& cell = square.gameObject();
    GameObject* layer = GameObject::Instantiate(prefab, cell.transform().TransformPoint(offset), 0, &cell);
    TESSERA_ASSERT(layer, "every layer kind needs its template registered");
    layer->transform().localPosition = offset;
    square.block.emplace_back(layer);
    return layer;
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

}  // namespace tessera
