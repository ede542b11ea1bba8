#include "scene/field_frame.h"

#include <algorithm>

#include "board/level_manager.h"
#include "platform/camera.h"
#include "platform/game_object.h"

namespace tessera {

namespace {
constexpr int kWidestBoard = 9;
constexpr float kSideMargin = 0.25f;
constexpr float kHudRoom = 0.6f;  // world units the board sits below the middle, clear of the top bar
}  // namespace

void FieldFrame::Centre(const LevelManager& level, const Camera& camera) {
    const Vec3 rest = level.GameField->transform().localPosition - Vec3{LevelManager::kFieldSlideDistance, 0, 0};
    const Vec3 middle{level.firstSquarePosition.x + float(level.maxCols - 1) * level.squareWidth / 2,
                      level.firstSquarePosition.y - float(level.maxRows - 1) * level.squareHeight / 2, 0};
    boardMiddle_ = rest + middle;
    boardWidth_ = float(kWidestBoard) * level.squareWidth;
    Fit(camera.HalfWidth());
}

void FieldFrame::Fit(float halfWidth) {
    fittedFor_ = halfWidth;
    const float scale = std::min(1.0f, (2 * halfWidth - 2 * kSideMargin) / boardWidth_);
    transform().localScale = {scale, scale, 1};
    transform().localPosition = boardMiddle_ * -scale - Vec3{0, kHudRoom, 0};
}

void FieldFrame::LateUpdate() {
    // The map shares the camera, at a size of its own: only the view of a field on the screen counts.
    if (boardWidth_ <= 0) return;
    const auto& children = gameObject().children();
    if (std::none_of(children.begin(), children.end(), [](const GameObject* c) { return c->activeSelf(); })) return;
    const Camera* camera = Camera::main();
    if (camera && camera->HalfWidth() != fittedFor_) Fit(camera->HalfWidth());
}

void CentreField(GameObject& frame, const LevelManager& level, const Camera& camera) {
    FieldFrame* fit = frame.GetComponent<FieldFrame>();
    (fit ? *fit : frame.AddComponent<FieldFrame>()).Centre(level, camera);
}

}  // namespace tessera
