#include "scene/board_preview.h"

#include <algorithm>

#include "board/game_field_anim.h"
#include "board/level_manager.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "scene/board_templates.h"
#include "scene/item_templates.h"

namespace tessera {

namespace {

// The level screen's camera.
constexpr float kLevelOrthographicSize = 6.5f;
// Every board is drawn at the scale that fits the widest one the level files allow, so cells look
// the same size from level to level.
constexpr int kWidestBoard = 9;
constexpr float kSideMargin = 0.25f;

// The field's own resting place puts the board right of centre; the frame it hangs from shifts and
// scales it so the board's middle lands on the middle of the screen.
void CentreField(GameObject& frame, const LevelManager& level, const Camera& camera) {
    const float fit = (2 * camera.HalfWidth() - 2 * kSideMargin) / (float(kWidestBoard) * level.squareWidth);
    const float scale = std::min(1.0f, fit);
    // The entry slide has just begun: the field rests kFieldSlideDistance further left.
    const Vec3 rest =
        level.GameField->transform().localPosition - Vec3{LevelManager::kFieldSlideDistance, 0, 0};
    const Vec3 middle{level.firstSquarePosition.x + float(level.maxCols - 1) * level.squareWidth / 2,
                      level.firstSquarePosition.y - float(level.maxRows - 1) * level.squareHeight / 2, 0};
    frame.transform().localScale = {scale, scale, 1};
    frame.transform().localPosition = (rest + middle) * -scale;
}

}  // namespace

bool BuildBoardPreview(int levelNumber) {
    RegisterBoardTemplates(Engine::Get().scene());
    RegisterItemTemplates(Engine::Get().scene());

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = {0, 0, -10};
    auto& camera = cameraObject->AddComponent<Camera>();
    camera.orthographicSize = kLevelOrthographicSize;
    auto& level = cameraObject->AddComponent<LevelManager>();
    ApplyBoardLayout(level);
    ApplyItemLayout(level, nullptr);
    level.CreateItemExplPool();

    GameObject* frame = GameObject::Create("FieldFrame");
    GameObject* field = GameObject::Create("GameField", frame);
    // Once the field has slid in, the preview can be played like a level.
    field->AddComponent<GameFieldAnim>().startPlay = [&level] { level.gameStatus(GameState::Playing); };
    field->SetActive(false);  // as on the level screen: built out of sight, shown when complete
    level.GameField = field;
    level.firstSquarePosition = {0, 0};

    level.TargetBlocks(0);
    if (!level.LoadDataFromLocal(levelNumber)) return false;
    level.TargetBlocks(CountBlockLayers(level));
    level.GenerateLevel();
    level.GenerateOutline();
    CentreField(*frame, level, camera);
    // Filled as a level starts: new pieces on every cell, recoloured until no run is left.
    level.DragBlocked(true);
    level.StartCoroutine(level.RegenMatches(false));
    field->SetActive(true);
    return true;
}

void RegisterBoardPreviewScene(Scene& scene, int level) {
    scene.RegisterScene("board-preview", [level] { BuildBoardPreview(level); });
}

}  // namespace tessera
