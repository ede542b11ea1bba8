/*
 * Answers questions about the grid by collecting cells, or the pieces on them, into new lists,
 * changing nothing on the board. Line and neighbourhood queries go through GetSquare, whose
 * clamping decides whether a position off the board repeats an edge cell or gives none. Piece
 * lists keep an empty entry where there is no piece, so positions still match cells; the obstacle
 * and bottom-row lists drop what does not qualify.
 */
#include "board/board.h"

#include <algorithm>

#include "board/square.h"

namespace tessera {

namespace {
Ref<Item> ItemOf(const Square* square) {
    return square ? square->item : Ref<Item>();
}
/// The cell `k` steps along a row or column; pieces are looked up clamped, as the sweeps did.
Square* CellAlong(const Board& board, FindSeparating along, int index, int k, bool safe) {
    // A column fixes the first coordinate and a row the second: index 2 with k 5 is cell (2, 5)
    // for VERTICAL and (5, 2) otherwise. NONE counts as a row here and in LineLength, and the two
    // must agree.
    return along == FindSeparating::VERTICAL ? board.GetSquare(index, k, safe)
                                             : board.GetSquare(k, index, safe);
}
int LineLength(const Board& board, FindSeparating along) {
    return along == FindSeparating::VERTICAL ? board.maxRows : board.maxCols;
}
}  // namespace

std::vector<Ref<Item>> Board::GetLine(FindSeparating along, int index) const {
    std::vector<Ref<Item>> items;
    for (int k = 0; k < LineLength(*this, along); ++k)
        items.push_back(ItemOf(CellAlong(*this, along, index, k, true)));
    return items;
}

// Unlike GetLine, this looks cells up unclamped: an index off the board gives an empty list, not
// the obstacles of the nearest edge line.
std::vector<Square*> Board::GetLineSquaresObstacles(FindSeparating along, int index) const {
    std::vector<Square*> cells;
    for (int k = 0; k < LineLength(*this, along); ++k)
        if (Square* cell = CellAlong(*this, along, index, k, false); cell && cell->IsHaveDestroybleObstacle())
            cells.push_back(cell);
    return cells;
}

std::vector<Ref<Item>> Board::GetItems() const {
    std::vector<Ref<Item>> items;
    items.reserve(squaresArray.size());
    // Walks the array itself, so the length follows the cells held, even while maxCols and maxRows
    // already describe another level.
    for (const Ref<Square>& cell : squaresArray) items.push_back(ItemOf(cell.get()));
    return items;
}

std::vector<Square*> Board::GetSquaresAround(const Square& square) const {
    std::vector<Square*> cells;
    // Around corner (0, 0), clamping gives that cell four times, (1, 0) and (0, 1) twice each and
    // (1, 1) once. Callers that act once per cell must allow for the repeats.
    for (int row = square.row - 1; row <= square.row + 1; ++row)
        for (int col = square.col - 1; col <= square.col + 1; ++col)
            cells.push_back(GetSquare(col, row, true));
    return cells;
}

std::vector<Ref<Item>> Board::GetItemsAround(const Square& square) const {
    std::vector<Ref<Item>> items;
    for (Square* cell : GetSquaresAround(square)) items.push_back(ItemOf(cell));
    return items;
}

std::vector<Square*> Board::GetBottomRow() const {
    std::vector<Square*> cells;
    for (int col = 0; col < maxCols; ++col)
        for (int row = maxRows - 1; row >= 0; --row)
            if (Square* cell = GetSquare(col, row); cell && !cell->IsNone()) {
                cells.push_back(cell);
                break;
            }
    return cells;
}

}  // namespace tessera
