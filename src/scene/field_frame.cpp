/*
 * Scales and shifts the frame above the game field so that the middle of the board's cells lands
 * at a fixed spot, whatever the level's row and column counts.
 */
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

void CentreField(GameObject& frame, const LevelManager& level, const Camera& camera) {
    const float fit = (2 * camera.HalfWidth() - 2 * kSideMargin) / (float(kWidestBoard) * level.squareWidth);
    const float scale = std::min(1.0f, fit);
    // The field still stands a full slide distance off at this moment; a later call would subtract
    // too much.
    const Vec3 rest = level.GameField->transform().localPosition - Vec3{LevelManager::kFieldSlideDistance, 0, 0};
    const Vec3 middle{level.firstSquarePosition.x + float(level.maxCols - 1) * level.squareWidth / 2,
                      level.firstSquarePosition.y - float(level.maxRows - 1) * level.squareHeight / 2, 0};
    frame.transform().localScale = {scale, scale, 1};
    // A child point p shows at position + scale * p, so the middle ends at (0, -0.6).
    frame.transform().localPosition = (rest + middle) * -scale - Vec3{0, kHudRoom, 0};
}

}  // namespace tessera
