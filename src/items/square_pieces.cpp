// The cell operations of pieces: making a piece in a cell and letting it drop one cell.
#include "board/board.h"
#include "board/square.h"
#include "items/item.h"
#include "platform/game_object.h"

namespace tessera {

namespace {

constexpr Vec3 kInFrontOfCell{0, 0, -0.2f};
constexpr Vec3 kRefillDropHeight{0, 3, 0};
constexpr Vec3 kNewPieceScale{0.6f, 0.6f, 0};

}  // namespace

Item* Square::GenItem(bool falling) {
    if (type == SquareTypes::NONE) return nullptr;
    Board& level = OwnBoard();
    GameObject* object = GameObject::Instantiate(level.itemPrefab, transform().position(), 0, gameObject().parent());
    Item* piece = object ? object->GetComponent<Item>() : nullptr;
    TESSERA_ASSERT(piece, "the item template must carry an Item");
    object->transform().localScale = kNewPieceScale;
    piece->board = &level;
    piece->square = this;
    Vec3 at = transform().position() + kInFrontOfCell;
    if (falling) {
        at += kRefillDropHeight;
        piece->justCreatedItem = true;
    }
    object->transform().SetPosition(at);
    item = piece;
    return piece;
}

bool Square::FallOut() {
    Item* piece = item.get();
    if (!piece) return false;
    const Board& level = OwnBoard();
    Square* below = GetNeighborBottom();
    if (!below) return false;
    if (below->type == SquareTypes::NONE) {
        // Holes are crossed in one step: the piece lands in the first real cell under them.
        Square* landing = nullptr;
        for (int r = below->row + 1; r < level.maxRows && !landing; ++r)
            if (Square* cell = level.GetSquare(col, r); cell && cell->type != SquareTypes::NONE) landing = cell;
        if (!landing) return false;
        below = landing;
    }
    if (Square::BlocksPieces(below->type) || below->item) return false;
    piece->CheckNeedToFall(below);
    return true;
}

void Square::DestroyItemWithoutCredit() {
    Item* piece = item.get();
    if (!piece) return;
    item = nullptr;
    GameObject::Destroy(&piece->gameObject());
}

}  // namespace tessera
