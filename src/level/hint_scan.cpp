#include "level/hint_scan.h"

namespace tessera {

namespace {

struct LinePattern {
    // Bounds as offsets that must stay on the board are implied by the cells themselves: a pattern
    // applies exactly when its three cells lie on the board.
    int moverDc, moverDr;
    int pairDc1, pairDr1, pairDc2, pairDr2;
    HintDirection direction;
};

// Mover first, then the two pieces it joins; the place (c, r) is where the mover lands.
constexpr LinePattern kPatterns[12] = {
    {0, 1, -1, 0, -2, 0, HintDirection::Up},      // 1
    {0, -1, -1, 0, -2, 0, HintDirection::Down},   // 2
    {0, 1, 1, 0, 2, 0, HintDirection::Up},        // 3
    {0, -1, 1, 0, 2, 0, HintDirection::Down},     // 4
    {1, 0, 0, -1, 0, -2, HintDirection::Left},    // 5
    {1, 0, 0, 1, 0, 2, HintDirection::Left},      // 6
    {-1, 0, 0, -1, 0, -2, HintDirection::Right},  // 7
    {-1, 0, 0, 1, 0, 2, HintDirection::Right},    // 8
    {-1, 0, 1, 0, 2, 0, HintDirection::Right},    // 9
    {1, 0, -1, 0, -2, 0, HintDirection::Left},    // 10
    {0, -1, 0, 1, 0, 2, HintDirection::Down},     // 11
    {0, 1, 0, -1, 0, -2, HintDirection::Up},      // 12
};

bool Holds(const HintBoard& board, int col, int row, int32_t color) {
    const HintCell* cell = board.At(col, row);
    return cell && cell->exists && cell->color == color;
}

std::optional<HintMove> TryLines(const HintBoard& board, int c, int r, int32_t color) {
    for (int p = 0; p < 12; ++p) {
        const LinePattern& lp = kPatterns[p];
        CellPos mover{c + lp.moverDc, r + lp.moverDr};
        CellPos a{c + lp.pairDc1, r + lp.pairDr1};
        CellPos b{c + lp.pairDc2, r + lp.pairDr2};
        const HintCell* moverCell = board.At(mover.col, mover.row);
        if (!moverCell || !board.At(a.col, a.row) || !board.At(b.col, b.row)) continue;
        if (!moverCell->exists || moverCell->wire || moverCell->color != color) continue;
        if (!Holds(board, a.col, a.row, color) || !Holds(board, b.col, b.row, color)) continue;
        return HintMove{p + 1, {c, r}, {mover, a, b}, 0, lp.direction};
    }
    return std::nullopt;
}

std::optional<HintMove> TryCross(const HintBoard& board, int c, int r, int32_t color) {
    HintMove move{13, {c, r}, {}, 0, HintDirection::Up};
    int taken = 0, v = 0, h = 0;
    auto take = [&](int col, int row) {
        if (!Holds(board, col, row, color)) return false;
        if (taken < 3) move.pieces[size_t(taken)] = {col, row};
        ++taken;
        return true;
    };
    if (take(c, r + 1)) v = 1;
    if (take(c, r - 1)) v += 1;
    if (take(c - 1, r)) h = 1;
    if (take(c + 1, r)) h += 1;
    if (taken != 3) return std::nullopt;
    if (h == 1 && v == 2) {
        // The side piece slides into the column between the two it joins.
        move.moverIndex = 2;
        move.direction = move.pieces[2].col <= move.pieces[0].col ? HintDirection::Right : HintDirection::Left;
    } else if (v == 1 && h == 2) {
        move.moverIndex = 0;
        move.direction = move.pieces[0].row >= move.pieces[1].row ? HintDirection::Up : HintDirection::Down;
    } else {
        return std::nullopt;
    }
    if (board.At(move.mover().col, move.mover().row)->wire) return std::nullopt;
    return move;
}

}  // namespace

std::optional<HintMove> FindHintMove(const HintBoard& board, int colorCount) {
    for (int32_t color = 0; color < colorCount; ++color)
        for (int c = 0; c < board.width; ++c)
            for (int r = 0; r < board.height; ++r) {
                const HintCell& place = *board.At(c, r);
                if (!place.exists || place.wire || place.color < 0) continue;
                if (!place.swapTarget) continue;  // nothing can be swapped into this cell
                if (auto move = TryLines(board, c, r, color)) return move;
                if (auto move = TryCross(board, c, r, color)) return move;
            }
    return std::nullopt;
}

}  // namespace tessera
