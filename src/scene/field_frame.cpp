#include "scene/field_frame.h"

#include <algorithm>

#include "level/level_manager.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "scene/level_layout.h"

namespace tessera {

namespace {

Vec2 ScreenSize() {
    const Engine& engine = Engine::Get();
    return {float(engine.screenWidth()), float(engine.screenHeight())};
}

}  // namespace

void FieldFrame::Centre(const LevelManager& level, const Camera& camera, const Canvas& screen) {
    const Vec3 rest = level.GameField->transform().localPosition - Vec3{LevelManager::kFieldSlideDistance, 0, 0};
    const Vec3 middle{level.firstSquarePosition.x + float(level.maxCols - 1) * level.squareWidth / 2,
                      level.firstSquarePosition.y - float(level.maxRows - 1) * level.squareHeight / 2, 0};
    boardMiddle_ = rest + middle;
    cols_ = level.maxCols;
    rows_ = level.maxRows;
    cellWidth_ = level.squareWidth;
    screen_ = &screen.gameObject();
    Fit(camera, screen);
    prepareDue_ = true;
}

void FieldFrame::Fit(const Camera& camera, const Canvas& screen) {
    const auto root = screen.RootPlacement();
    if (!root || cols_ <= 0 || rows_ <= 0) return;
    fittedFor_ = ScreenSize();
    const level_layout::Region region = level_layout::LayOut(root->rect.size).board;
    // The overlay's reference pixels in world units; the level's camera looks at the world's origin.
    const float worldPerReference = screen.scaleFactor() / camera.PixelsPerUnit();
    const float cell = level_layout::CellFor(region, cols_, rows_) * worldPerReference;
    const float scale = cell / cellWidth_;
    const Vec2 centre = region.centre() * worldPerReference;
    transform().localScale = {scale, scale, 1};
    transform().localPosition = Vec3{centre.x, centre.y, 0} - boardMiddle_ * scale;
}

void FieldFrame::LateUpdate() {
    // The map shares the camera, at a size of its own: only the view of a field on the screen counts.
    if (cols_ <= 0 || (!prepareDue_ && ScreenSize() == fittedFor_)) return;
    const auto& children = gameObject().children();
    if (std::none_of(children.begin(), children.end(), [](const GameObject* c) { return c->activeSelf(); })) return;
    if (prepareDue_) {
        // The board's first frame has it off the screen, to slide in from there: its pictures are
        // made while it comes, and it shows sharp from the first frame it is seen in.
        prepareDue_ = false;
        Engine::Get().PrepareDrawingOf(gameObject());
    }
    if (ScreenSize() == fittedFor_) return;
    const Camera* camera = Camera::main();
    const Canvas* screen = screen_ ? screen_->GetComponent<Canvas>() : nullptr;
    if (camera && screen) Fit(*camera, *screen);
}

void CentreField(GameObject& frame, const LevelManager& level, const Camera& camera, const Canvas& screen) {
    FieldFrame* fit = frame.GetComponent<FieldFrame>();
    (fit ? *fit : frame.AddComponent<FieldFrame>()).Centre(level, camera, screen);
}

}  // namespace tessera
