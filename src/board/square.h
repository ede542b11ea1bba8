#pragma once
// One cell of the board: where it stands, what kind it is, the piece it holds and the layers
// (block layers and obstacles) stacked on it. Its operations on pieces live with the pieces, in
// src/items/square_*.cpp, since they make, move and match pieces.
#include <cstdint>
#include <vector>

#include "board/level_types.h"
#include "board/item_types.h"
#include "platform/behaviour.h"
#include "platform/log.h"
#include "board/board.h"
#include "platform/ref.h"

namespace tessera {

class GameObject;
class Item;

class Square : public Behaviour {
public:
    // ---- The cell (square.cpp) ------------------------------------------------------------------

    /// The board the cell is part of: set as the level builds the cell, and outlives it.
    Board* board = nullptr;
    /// The piece in the cell, or none.
    Ref<Item> item;
    int32_t row = 0;
    int32_t col = 0;
    /// The kind of the top layer; EMPTY without layers, NONE for a hole.
    SquareTypes type = SquareTypes::EMPTY;
    /// The layers on the cell, bottom first: the last one is the top layer. Layers are children of
    /// the cell and go with it.
    std::vector<Ref<GameObject>> block;
    /// Visits by the run search; nothing reads it.
    int32_t ccc = 0;

    /// The ingredient exit arrow under a bottom-row cell of an ingredient level.
    void Start() override;

    /// The neighbour one cell away. Without `safe`, none beyond the board's edge; with it, the cell
    /// itself there. Inline (below), since the run search steps through them at every cell.
    Square* GetNeighborLeft(bool safe = false) const;
    Square* GetNeighborRight(bool safe = false) const;
    Square* GetNeighborTop(bool safe = false) const;
    Square* GetNeighborBottom(bool safe = false) const;
    /// The neighbours that exist, in the order bottom, top, left, right.
    std::vector<Square*> GetAllNeghbors() const;

    bool IsNone() const { return type == SquareTypes::NONE; }
    /// No piece may stand in, enter or fall through a cell of this kind, and a thriving block does
    /// not grow into it: a hole, or a solid, undestroyable or thriving block.
    static bool BlocksPieces(SquareTypes kind) {
        return kind == SquareTypes::NONE || kind == SquareTypes::SOLIDBLOCK || kind == SquareTypes::UNDESTROYABLE ||
               kind == SquareTypes::THRIVING;
    }
    /// A piece may stand in or enter this cell.
    bool CanGoInto() const { return !BlocksPieces(type); }
    /// A piece here may be chosen by colour rules that move it out (a wire holds it).
    bool CanGoOut() const { return type != SquareTypes::WIREBLOCK; }
    /// The cell holds a solid or thriving block: destructible, and no piece.
    bool IsHaveDestroybleObstacle() const;
    /// Some cell of this column from this one up to the top row is solid, undestroyable or thriving,
    /// so no refill from the top reaches this cell.
    bool IsHaveSolidAbove() const;

    // ---- Obstacles (square_obstacles.cpp) -------------------------------------------------------

    /// One hit on the cell: passes to solid and thriving neighbours, then pays for and removes the
    /// top layer. Undestroyable cells ignore hits.
    void DestroyBlock();
    /// Takes the piece out of the cell and destroys it at once, with no score and no goal credit
    /// (a thriving block grows over it). Defined with the pieces (items/square_pieces.cpp), which know
    /// a piece's scene object.
    void DestroyItemWithoutCredit();

    // ---- Pieces, matching and falling (items/square_pieces.cpp, items/square_matching.cpp) ------

    /// Collects into `countedSquares` the unbroken line of pieces of colour `spr_COLOR` through this
    /// cell along `separating` (none: this cell alone). `countedSquaresGlobal` is accepted for
    /// callers that pass one; nothing is added to it.
    RunSet& FindMoreMatches(int spr_COLOR, RunSet& countedSquares, FindSeparating separating,
                            RunSet* countedSquaresGlobal = nullptr);
    /// The run through this cell if it holds at least `matches` pieces: the vertical one first, else
    /// the horizontal one. Every piece examined joins the controller's countedSquares.
    ItemList FindMatchesAround(FindSeparating separating, int matches, RunSet* countedSquaresGlobal = nullptr);
    /// The same run, left in the board's scratch list that the next search reuses: for a caller
    /// that only measures it or reads it at once, without making a list of its own.
    const RunSet& FindRunAround(FindSeparating separating, int matches);
    /// One scan of the whole board: every run of at least `matches` pieces, kept in the board's
    /// newCombines. Beside the run search, which it calls at every cell.
    static const std::vector<ItemList>& FindBoardRuns(Board& board, FindSeparating separating, int matches);
    /// Creates a piece in this cell (none in a hole); `falling` starts it three units above.
    Item* GenItem(bool falling);
    /// Moves this cell's piece one cell down, across holes, if the cell below is free; true when it
    /// moved.
    bool FallOut();

private:
    /// Adds this cell's piece to `run` when it continues a run of `colour`: a piece of that colour,
    /// not on its way out, not an ingredient, not already in the run (and, while only falling pieces
    /// count, one that has just fallen in). True when added.
    bool JoinsRun(int colour, RunSet& run);
    /// The board, asserted: inline, since the run search asks for it at every cell it visits.
    Board& OwnBoard() const {
        TESSERA_ASSERT(board, "cells exist only on a board");
        return *board;
    }
    void RemoveTopLayer(bool flyOff);
};

inline Square* Square::GetNeighborLeft(bool safe) const { return OwnBoard().GetSquare(col - 1, row, safe); }
inline Square* Square::GetNeighborRight(bool safe) const { return OwnBoard().GetSquare(col + 1, row, safe); }
inline Square* Square::GetNeighborTop(bool safe) const { return OwnBoard().GetSquare(col, row - 1, safe); }
inline Square* Square::GetNeighborBottom(bool safe) const { return OwnBoard().GetSquare(col, row + 1, safe); }

}  // namespace tessera
