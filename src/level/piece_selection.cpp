#include "level/piece_selection.h"

#include <cstdlib>

#include "board/square.h"
#include "items/item.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/transform.h"

namespace tessera {

namespace {

// Between the board's cells and the pieces: the glow shines round the piece, not over it.
constexpr int kHighlightOrder = 1;

bool AreNeighbours(const Square& a, const Square& b) {
    return std::abs(a.col - b.col) + std::abs(a.row - b.row) == 1;
}

}  // namespace

void PieceSelection::Pressed(Item* piece) {
    pressed_ = piece;
    if (!piece) Clear();
}

void PieceSelection::Released(Item* piece) {
    Item* pressed = pressed_.get();
    pressed_ = nullptr;
    // A drag that chose its direction is swapping, or has given up; either way it was no click.
    if (pressed && pressed == piece && pressed->dragThis && pressed->switchDirection == Vec3::zero())
        Click(*pressed);
}

void PieceSelection::Click(Item& piece) {
    Item* chosen = selected_.get();
    const Square* from = chosen ? chosen->square.get() : nullptr;
    const Square* to = piece.square.get();
    if (chosen == &piece) {
        Clear();
    } else if (from && to && AreNeighbours(*from, *to)) {
        Clear();
        piece.ResetDrag();
        // As a drag from the chosen piece to this one: the drag's offset is its start minus the
        // pointer, so from the chosen piece's cell back from this one's.
        chosen->SwitchDirection(from->transform().position() - to->transform().position());
    } else {
        Select(piece);
    }
}

void PieceSelection::Select(Item& piece) {
    selected_ = &piece;
    GameObject* glow = highlight_.get();
    if (!glow) {
        glow = GameObject::Create("PieceSelected");
        SpriteRenderer& renderer = AddSprite(*glow, "piece_selected", kHighlightOrder);
        if (piece.sprRenderer) renderer.size = piece.sprRenderer->size;
        highlight_ = glow;
    }
    glow->SetParent(&piece.gameObject(), false);
    glow->transform().localPosition = {};
    glow->SetActive(true);
}

void PieceSelection::Clear() {
    selected_ = nullptr;
    if (GameObject* glow = highlight_.get()) glow->SetActive(false);
}

}  // namespace tessera
