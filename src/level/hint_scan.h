#pragma once
// The search for one swap that makes a line of three, on a plain snapshot of the board. The hint
// finder takes the snapshot from the live cells; keeping the scan apart from the scene makes its
// order easy to pin down and cheap to run every couple of seconds.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tessera {

/// What the scan needs to know of one cell.
struct HintCell {
    bool exists = false;       ///< the board has a cell here (holes have none)
    bool wire = false;         ///< a cage holds its piece: it cannot be the piece that moves
    bool swapTarget = false;   ///< a piece may be swapped into it (not a hole or a solid kind)
    int32_t color = -1;        ///< the colour of its piece; -1 without a piece
};

struct HintBoard {
    int width = 0;   ///< columns
    int height = 0;  ///< rows; row 0 is the top
    std::vector<HintCell> cells;  ///< row * width + col

    const HintCell* At(int col, int row) const {
        if (col < 0 || row < 0 || col >= width || row >= height) return nullptr;
        return &cells[size_t(row * width + col)];
    }
};

struct CellPos {
    int col = 0;
    int row = 0;
    bool operator==(const CellPos&) const = default;
};

/// Which way the moving piece goes, in board terms: up is towards row 0.
enum class HintDirection { Up, Down, Left, Right };

struct HintMove {
    /// 1 to 12 for the line patterns, 13 for the cross.
    int pattern = 0;
    /// The place the moving piece moves into.
    CellPos place;
    /// The pieces of the move as the finder lists them; the mover is `pieces[moverIndex]`.
    std::array<CellPos, 3> pieces;
    int moverIndex = 0;
    HintDirection direction = HintDirection::Up;

    CellPos mover() const { return pieces[size_t(moverIndex)]; }
};

/// The first move in scan order: colour 0 to colorCount - 1, then column, then row of the place,
/// then patterns 1 to 12, then the cross. None when the board is dead.
std::optional<HintMove> FindHintMove(const HintBoard& board, int colorCount);

}  // namespace tessera
