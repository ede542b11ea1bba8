#include "level/hint_scan.h"

#include <array>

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

/// The board with a border of two empty cells all round, so every pattern cell of every place can
/// be read without a bounds test: the scan runs every couple of seconds over every colour.
class PaddedBoard {
public:
    static constexpr int kBorder = 2;

    explicit PaddedBoard(const HintBoard& board) : stride_(board.width + 2 * kBorder) {
        colors_.assign(size_t(stride_ * (board.height + 2 * kBorder)), kNone);
        movable_.assign(colors_.size(), 0);
        for (int r = 0; r < board.height; ++r)
            for (int c = 0; c < board.width; ++c) {
                const HintCell& cell = *board.At(c, r);
                if (!cell.exists) continue;
                colors_[Index(c, r)] = cell.color;
                movable_[Index(c, r)] = cell.wire ? 0 : 1;
            }
    }
    int Index(int col, int row) const { return (row + kBorder) * stride_ + col + kBorder; }
    int Offset(int dc, int dr) const { return dr * stride_ + dc; }
    int32_t Color(int index) const { return colors_[size_t(index)]; }
    bool Movable(int index) const { return movable_[size_t(index)] != 0; }

private:
    static constexpr int32_t kNone = -1;
    int stride_;
    std::vector<int32_t> colors_;
    std::vector<uint8_t> movable_;
};

struct CompiledPattern {
    int mover, pairA, pairB;  ///< index offsets from the place
};

std::optional<HintMove> TryLines(const PaddedBoard& board, const std::array<CompiledPattern, 12>& patterns, int c,
                                 int r, int32_t color) {
    const int place = board.Index(c, r);
    for (int p = 0; p < 12; ++p) {
        const CompiledPattern& cp = patterns[size_t(p)];
        // Off-board cells read as empty, so a pattern whose cells leave the board never matches.
        if (board.Color(place + cp.mover) != color || board.Color(place + cp.pairA) != color ||
            board.Color(place + cp.pairB) != color || !board.Movable(place + cp.mover))
            continue;
        const LinePattern& lp = kPatterns[p];
        return HintMove{p + 1,
                        {c, r},
                        {CellPos{c + lp.moverDc, r + lp.moverDr}, CellPos{c + lp.pairDc1, r + lp.pairDr1},
                         CellPos{c + lp.pairDc2, r + lp.pairDr2}},
                        0,
                        lp.direction};
    }
    return std::nullopt;
}

std::optional<HintMove> TryCross(const PaddedBoard& board, int c, int r, int32_t color) {
    HintMove move{13, {c, r}, {}, 0, HintDirection::Up};
    int taken = 0, v = 0, h = 0;
    auto take = [&](int dc, int dr) {
        if (board.Color(board.Index(c + dc, r + dr)) != color) return false;
        if (taken < 3) move.pieces[size_t(taken)] = {c + dc, r + dr};
        ++taken;
        return true;
    };
    if (take(0, 1)) v = 1;
    if (take(0, -1)) v += 1;
    if (take(-1, 0)) h = 1;
    if (take(1, 0)) h += 1;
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
    if (!board.Movable(board.Index(move.mover().col, move.mover().row))) return std::nullopt;
    return move;
}

}  // namespace

std::optional<HintMove> FindHintMove(const HintBoard& board, int colorCount) {
    const PaddedBoard padded(board);
    std::array<CompiledPattern, 12> patterns;
    for (size_t p = 0; p < patterns.size(); ++p) {
        const LinePattern& lp = kPatterns[p];
        patterns[p] = {padded.Offset(lp.moverDc, lp.moverDr), padded.Offset(lp.pairDc1, lp.pairDr1),
                       padded.Offset(lp.pairDc2, lp.pairDr2)};
    }
    for (int32_t color = 0; color < colorCount; ++color)
        for (int c = 0; c < board.width; ++c)
            for (int r = 0; r < board.height; ++r) {
                const HintCell& place = *board.At(c, r);
                if (!place.exists || place.wire || place.color < 0) continue;
                if (!place.swapTarget) continue;  // nothing can be swapped into this cell
                if (auto move = TryLines(padded, patterns, c, r, color)) return move;
                if (auto move = TryCross(padded, c, r, color)) return move;
            }
    return std::nullopt;
}

}  // namespace tessera
