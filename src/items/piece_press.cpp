#include "items/piece_press.h"

#include "board/level_manager.h"
#include "board/square.h"
#include "items/item.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"

namespace tessera {

namespace {

Vec2 PointerInWorld() {
    const Camera* camera = Camera::main();
    const Vec2 pointer = Input::mousePosition();
    return camera ? camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy() : pointer;
}

}  // namespace

Item* PiecePressInput::PieceAt(Vec2 world) {
    const LevelManager* level = LevelManager::THIS;
    if (!level) return nullptr;
    // Pieces are hit as square as their cells; the field may be drawn scaled.
    const GameObject* field = level->GameField.get();
    const float scale = field ? field->transform().lossyScale().x : 1.0f;
    const float half = level->squareWidth * scale / 2;
    Item* best = nullptr;
    float bestDistance = half;
    for (GameObject* object : GameObject::FindGameObjectsWithTag("Item")) {
        Item* piece = object->GetComponent<Item>();
        if (!piece || piece->destroying) continue;
        const Vec2 d = object->transform().position().xy() - world;
        if (std::abs(d.x) > half || std::abs(d.y) > half) continue;
        if (const float distance = d.magnitude(); distance <= bestDistance) {
            best = piece;
            bestDistance = distance;
        }
    }
    return best;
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
        if (Item* piece = PieceAt(PointerInWorld())) {
            piece->dragThis = false;
            piece->switchDirection = {};
        }
    }
}

}  // namespace tessera
