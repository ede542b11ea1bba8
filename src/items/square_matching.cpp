// Run finding on the logical board: what a swap makes, whether the board is still, which new pieces
// a refill must recolour. The pieces destroyed in a cascade are grouped by the combine detector.
#include <algorithm>

#include "board/board.h"
#include "board/square.h"
#include "items/item.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace tessera {

namespace {

bool Holds(const RunSet& set, const Item* piece) { return std::find(set.begin(), set.end(), piece) != set.end(); }

bool Counted(const Board& level, const Item* piece) { return piece && piece->countedInScan == level.countedScan; }

void Count(Board& level, const RunSet& run) {
    for (Item* piece : run)
        if (!Counted(level, piece)) {
            piece->countedInScan = level.countedScan;
            level.countedSquares.push_back(piece);
        }
}

}  // namespace

RunSet& Square::FindMoreMatches(int spr_COLOR, RunSet& countedSquares, FindSeparating separating,
                                RunSet* /*countedSquaresGlobal*/) {
    ++ccc;
    Item* piece = item.get();
    if (!piece || piece->destroying || piece->COLOR != spr_COLOR || Holds(countedSquares, piece) ||
        piece->currentType == ItemsTypes::INGREDIENT || (board->onlyFalling && !piece->justCreatedItem))
        return countedSquares;
    countedSquares.push_back(piece);
    if (separating == FindSeparating::HORIZONTAL) {
        if (Square* left = GetNeighborLeft()) left->FindMoreMatches(spr_COLOR, countedSquares, separating);
        if (Square* right = GetNeighborRight()) right->FindMoreMatches(spr_COLOR, countedSquares, separating);
    } else if (separating == FindSeparating::VERTICAL) {
        if (Square* top = GetNeighborTop()) top->FindMoreMatches(spr_COLOR, countedSquares, separating);
        if (Square* bottom = GetNeighborBottom()) bottom->FindMoreMatches(spr_COLOR, countedSquares, separating);
    }
    return countedSquares;
}

ItemList Square::FindMatchesAround(FindSeparating separating, int matches, RunSet* /*countedSquaresGlobal*/) {
    const RunSet& run = FindRunAround(separating, matches);
    ItemList out;
    out.reserve(run.size());
    for (Item* p : run) out.emplace_back(p);
    return out;
}

const RunSet& Square::FindRunAround(FindSeparating separating, int matches) {
    Board& level = OwnBoard();
    RunSet& run = level.runScratch;
    run.clear();
    const Item* piece = item.get();
    if (!piece) return run;
    const size_t needed = size_t(std::max(matches, 0));
    if (separating != FindSeparating::HORIZONTAL) {
        FindMoreMatches(piece->COLOR, run, FindSeparating::VERTICAL);
        Count(level, run);
        if (run.size() < needed) run.clear();
    }
    if (separating != FindSeparating::VERTICAL) {
        // After a long enough vertical run this piece is already in the set and the search stops
        // at once: the vertical run wins.
        FindMoreMatches(piece->COLOR, run, FindSeparating::HORIZONTAL);
        Count(level, run);
        if (run.size() < needed) run.clear();
    }
    return run;
}

const std::vector<ItemList>& Square::FindBoardRuns(Board& board, FindSeparating separating, int matches) {
    board.newCombines.clear();
    board.countedSquares.clear();
    ++board.countedScan;
    for (int col = 0; col < board.maxCols; ++col)
        for (int row = 0; row < board.maxRows; ++row) {
            Square* cell = board.GetSquare(col, row);
            if (!cell || Counted(board, cell->item.get())) continue;
            ItemList run = cell->FindMatchesAround(separating, matches);
            if (int(run.size()) >= matches) board.newCombines.push_back(std::move(run));
        }
    return board.newCombines;
}

}  // namespace tessera
