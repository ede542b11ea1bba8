#pragma once
// The board as its cells and pieces see it: the level's settings, the grid of cells with its
// look-ups, the state a move and a board scan share, and the events by which pieces and cells say
// what they did. The level controller is a Board and listens to those events; cells and pieces are
// handed the board they stand on, so nothing below the level reaches for the controller.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "board/game_state.h"
#include "board/item_types.h"
#include "board/level_file.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tessera {

class GameObject;
class Item;
class Square;

/// A piece left the board: paid for (with `scored`) and counted towards the goals.
struct PieceRemoved {
    GameObject* object = nullptr;  ///< the piece, still in the scene while the event runs
    Vec3 position;                 ///< where the score pop-up goes
    int32_t color = 0;             ///< the piece's colour, for the pop-up
    bool scored = false;
};

/// A colour bomb was swapped with a special piece or another bomb.
struct BombPair {
    ItemsTypes partner = ItemsTypes::NONE;  ///< the kind of the piece the bomb met
    int32_t color = 0;                      ///< that piece's colour
    int32_t col = 0;                        ///< the bomb's column
};

/// The distance between the centres of two neighbouring cells, world units; a cell is that wide.
inline constexpr float kCellPitch = 0.82f;

class Board : public LevelSettings {
public:
    virtual ~Board() = default;

    // ---- The grid (board.cpp) -------------------------------------------------------------------

    /// The cells, row-major (row * maxCols + col), holes included. Allocated empty when the field is
    /// built. Held as references because cells go with the field when the map is shown: an entry
    /// then reads as none instead of pointing at a removed cell.
    std::vector<Ref<Square>> squaresArray;
    /// Cell pitch, world units.
    float squareWidth = kCellPitch;
    float squareHeight = kCellPitch;
    /// Where cell (0, 0) stands in the field's frame.
    Vec2 firstSquarePosition;

    /// The cell at (col, row). With `safe` the coordinates are clamped into the board, so a cell is
    /// returned whenever the field exists; without it, nullptr outside the board. Inline: every
    /// run search and fall asks for cells many times a frame.
    Square* GetSquare(int col, int row, bool safe = false) const {
        if (maxCols <= 0 || maxRows <= 0) return nullptr;
        if (safe) {
            col = std::clamp(col, 0, maxCols - 1);
            row = std::clamp(row, 0, maxRows - 1);
        } else if (col < 0 || row < 0 || col >= maxCols || row >= maxRows) {
            return nullptr;
        }
        // Between a new level's load and its build the array still has the old level's size.
        const size_t index = size_t(row) * size_t(maxCols) + size_t(col);
        return index < squaresArray.size() ? squaresArray[index].get() : nullptr;
    }
    /// The pieces of a row (`along` HORIZONTAL: row `index`, left to right) or a column (VERTICAL:
    /// column `index`, top to bottom), one entry per cell (none where no piece).
    std::vector<Ref<Item>> GetLine(FindSeparating along, int index) const;
    /// GetLine of a row.
    std::vector<Ref<Item>> GetRow(int row) const { return GetLine(FindSeparating::HORIZONTAL, row); }
    /// GetLine of a column.
    std::vector<Ref<Item>> GetColumn(int col) const { return GetLine(FindSeparating::VERTICAL, col); }
    /// The cells of that row or column holding a solid or thriving block: what a striped sweep
    /// hits besides the pieces.
    std::vector<Square*> GetLineSquaresObstacles(FindSeparating along, int index) const;
    /// GetLineSquaresObstacles of a row.
    std::vector<Square*> GetRowSquaresObstacles(int row) const {
        return GetLineSquaresObstacles(FindSeparating::HORIZONTAL, row);
    }
    /// GetLineSquaresObstacles of a column.
    std::vector<Square*> GetColumnSquaresObstacles(int col) const {
        return GetLineSquaresObstacles(FindSeparating::VERTICAL, col);
    }
    /// One entry per cell, rows from the top, columns from the left (none where no piece).
    std::vector<Ref<Item>> GetItems() const;
    /// The nine cells of the 3 x 3 block centred on `square`, rows from the top, columns from the
    /// left, clamped to the board: at an edge some cells come twice.
    std::vector<Square*> GetSquaresAround(const Square& square) const;
    /// The pieces of GetSquaresAround, entry by entry (none where no piece).
    std::vector<Ref<Item>> GetItemsAround(const Square& square) const;
    /// For each column from the left, its lowest cell that is not a hole; all-hole columns give none.
    std::vector<Square*> GetBottomRow() const;

    // ---- What pieces share ----------------------------------------------------------------------

    /// Scene data: the piece template.
    std::string itemPrefab;
    /// Pop-up text colours by piece colour; they also tint a package's burst.
    std::vector<Color> scoresColors;
    /// The level state; the level sets it.
    GameState GameStatus = GameState::Map;
    /// Reads GameStatus.
    GameState gameStatus() const { return GameStatus; }
    /// Set while the board must take no input: swaps, cascades, reshuffles, boosts that act.
    bool dragBlocked = false;
    /// Reads dragBlocked.
    bool DragBlocked() const { return dragBlocked; }
    /// Writes dragBlocked.
    void DragBlocked(bool value) { dragBlocked = value; }
    /// The piece that made the last accepted swap's run; the cascade forgets it after one cycle.
    Ref<Item> lastDraggedItem;
    /// The other piece of that swap.
    Ref<Item> lastSwitchedItem;
    /// Moves made in this level.
    int32_t moveID = 0;
    /// Set by every finished destroy animation.
    bool itemsHided = false;
    /// Pieces with an idle breath under way, stepped each fixed step: one walk over the few that
    /// breathe, not a call on every piece.
    std::vector<Ref<Item>> breathingPieces;
    /// Seconds that time bonus pieces may still add in this level.
    int32_t timeBonusLeft = 0;

    /// Runs of the latest board scan, and every piece the scan examined. Only membership within one
    /// scan is asked of countedSquares; its pointers are never followed.
    std::vector<ItemList> newCombines;
    RunSet countedSquares;
    uint32_t countedScan = 0;  ///< numbers the scans, see Item::countedInScan
    RunSet runScratch;         ///< the run being searched, kept to spare an allocation per cell
    /// While set, runs are made only of pieces that have not landed since a refill created them.
    bool onlyFalling = false;

    // ---- What the level does for pieces (the level controller) ----------------------------------

    /// A free destroy effect, switched on; nullptr when all are in use.
    virtual GameObject* GetExplFromPool() = 0;
    /// The beam of a striped piece's sweep over `obj`'s row (`horrizontal`) or column.
    virtual void StrippedShow(GameObject* obj, bool horrizontal) = 0;
    /// Up to `count` different plain pieces, picked at random, that are not about to change kind.
    virtual ItemList GetRandomItems(int count) const = 0;
    /// The ingredients on the board of goal slot `slot` (0 or 1).
    virtual ItemList GetIngredients(int slot) const = 0;
    /// The next swap is accepted without a match and costs no move.
    virtual bool IsHandBoostActive() const = 0;
    /// Adds up to `seconds` of the bonus time left to `Limit`.
    virtual void AddTimeBonus(int32_t seconds) = 0;
    /// Starts the cascade.
    virtual void FindMatches() = 0;

    // ---- What pieces and cells did (the level listens) ------------------------------------------

    /// A piece finished its destruction's bookkeeping.
    Event<const PieceRemoved&> OnPieceRemoved;
    /// The top layer of a cell, of that kind, was knocked off.
    Event<Square&, SquareTypes> OnLayerRemoved;
    /// A swap was kept: it counts as a move, or uses up the hand boost.
    Event<> OnSwapKept;
    /// A colour bomb met another special piece in a swap.
    Event<const BombPair&> OnBombPairFired;
};

}  // namespace tessera
