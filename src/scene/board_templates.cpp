#include "scene/board_templates.h"

#include <string>

#include "level/level_manager.h"
#include "board/square.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "scene/clips.h"

namespace tessera {

namespace {

// Cells draw at the back, block layers on them (their z puts them in front), the outline and the
// upper layer of a double block above those, pieces next, obstacles over pieces, flying layers
// over everything.
constexpr int kCellOrder = 0;
constexpr int kBlockOrder = 0;
constexpr int kArrowOrder = 1;
constexpr int kObstacleOrder = 3;

void RegisterLayer(Scene& scene, const char* name, const char* sprite, int order) {
    scene.RegisterTemplate(name, [sprite, order](GameObject& root) { AddSprite(root, sprite, order); });
}

// Obstacles that a hit knocks off spin away as they fly.
void RegisterKnockableLayer(Scene& scene, const char* name, const char* sprite) {
    scene.RegisterTemplate(name, [sprite](GameObject& root) {
        AddSprite(root, sprite, kObstacleOrder);
        auto& spin = root.AddComponent<Animation>();
        spin.playAutomatically = false;
        spin.AddClip(clips::Clip("BrickRotate"), "BrickRotate");
    });
}

}  // namespace

void RegisterBoardTemplates(Scene& scene) {
    scene.RegisterTemplate("Square", [](GameObject& root) {
        AddSprite(root, "cell_1", kCellOrder);
        root.AddComponent<Square>();
        // Hit tests find a cell even where no piece stands on it.
        root.AddComponent<BoxCollider2D>().size = {kCellPitch, kCellPitch};
    });
    RegisterLayer(scene, "Block", "block", kBlockOrder);
    RegisterKnockableLayer(scene, "WireBlock", "wire");
    RegisterKnockableLayer(scene, "SolidBlock", "solid_block");
    RegisterLayer(scene, "UndestroyableBlock", "undestroyable", kObstacleOrder);
    RegisterKnockableLayer(scene, "ThrivingBlock", "thriving");
    RegisterLayer(scene, "Prefabs/arrow_ingredients", "arrow_ingredients", kArrowOrder);
}

void AddBoardBacking(const LevelManager& level) {
    if (!level.GameField || level.maxCols <= 0 || level.maxRows <= 0) return;
    constexpr float kSpriteUnits = 1;  // board_backing.svg is 100 pixels, one world unit, square
    GameObject* backing = level.GameField->FindChild("Backing");
    if (!backing || backing->destroyed()) {
        backing = GameObject::Create("Backing", level.GameField.get());
        AddSprite(*backing, "board_backing", kCellOrder - 1);
    }
    const Vec2 size{float(level.maxCols) * level.squareWidth, float(level.maxRows) * level.squareHeight};
    backing->transform().localPosition = {level.firstSquarePosition.x + (size.x - level.squareWidth) / 2,
                                          level.firstSquarePosition.y - (size.y - level.squareHeight) / 2, 0};
    backing->transform().localScale = {size.x / kSpriteUnits, size.y / kSpriteUnits, 1};
}

void ApplyBoardLayout(LevelManager& level) {
    const SpriteLibrary& sprites = Engine::Get().sprites();
    level.squarePrefab = "Square";
    level.blockPrefab = "Block";
    level.wireBlockPrefab = "WireBlock";
    level.solidBlockPrefab = "SolidBlock";
    level.undesroyableBlockPrefab = "UndestroyableBlock";
    level.thrivingBlockPrefab = "ThrivingBlock";
    level.squareSprite1 = sprites.Get("cell_2");
    level.doubleBlock = sprites.Get("block_double");
    level.outline1 = sprites.Get("outline_straight");
    level.outline2 = sprites.Get("outline_inner");
    level.outline3 = sprites.Get("outline_outer");
}

}  // namespace tessera
