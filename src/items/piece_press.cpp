/*
 * Turns the left mouse button into the start or end of a piece drag during play: the pointer is
 * mapped to world space, the collider there is looked up, and the drag fields of the piece found
 * are written.
 */
#include "items/piece_press.h"

#include "board/level_manager.h"
#include "board/square.h"
#include "items/item.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics.h"

namespace tessera {

namespace {

Vec2 PointerInWorld() {
    const Camera* camera = Camera::main();
    const Vec2 pointer = Input::mousePosition();
    // Without a main camera the raw pointer position is used as the world point.
    return camera ? camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy() : pointer;
}

}  // namespace

Item* PiecePressInput::PieceAt(Vec2 world) {
    const Collider2D* hit = Physics2D::OverlapPoint(world);
    return hit ? hit->gameObject().GetComponent<Item>() : nullptr;
}

void PiecePressInput::Update() {
    LevelManager* level = LevelManager::THIS;
    if (!level || level->gameStatus != GameState::Playing) return;
    if (Input::GetMouseButtonDown(0)) {
        Item* piece = PieceAt(PointerInWorld());
        if (!piece || level->DragBlocked()) return;
        const Square* cell = piece->square.get();
        if (!cell || cell->type == SquareTypes::WIREBLOCK) return;  // a caged piece stays put
        piece->dragThis = true;
        piece->mousePos = piece->GetMousePosition();
        piece->deltaPos = {};
    } else if (Input::GetMouseButtonUp(0)) {
        // Unlike the press, this does not ask DragBlocked, so a drag can end while the board is
        // blocked.
        if (Item* piece = PieceAt(PointerInWorld())) {
            piece->dragThis = false;
            piece->switchDirection = {};
        }
    }
}

}  // namespace tessera
