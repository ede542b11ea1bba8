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
    if (!JoinsRun(spr_COLOR, countedSquares)) return countedSquares;
    // The line goes out both ways from here, as far as it runs: towards the row's or column's
    // start first, then towards its end, so its pieces are collected in that order.
    const Board& level = OwnBoard();
    const auto extend = [&](int dc, int dr) {
        for (Square* cell = level.GetSquare(col + dc, row + dr); cell && cell->JoinsRun(spr_COLOR, countedSquares);
             cell = level.GetSquare(cell->col + dc, cell->row + dr)) {
        }
    };
    if (separating == FindSeparating::HORIZONTAL) {
        extend(-1, 0);
        extend(1, 0);
    } else if (separating == FindSeparating::VERTICAL) {
        extend(0, -1);
        extend(0, 1);
    }
    return countedSquares;
}

bool Square::JoinsRun(int colour, RunSet& run) {
    ++ccc;
    Item* piece = item.get();
    if (!piece || piece->destroying || piece->COLOR != colour || Holds(run, piece) ||
        piece->currentType == ItemsTypes::INGREDIENT || (board->onlyFalling && !piece->justCreatedItem))
        return false;
    run.push_back(piece);
    return true;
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
