#include "tools/sim_policy.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "level/level_manager.h"
#include "board/square.h"
#include "items/item.h"
#include "items/swap_rule.h"

namespace tessera {

namespace {

// How much each kind of gain weighs against one plain piece removed. Goal work counts most, so
// the bot plays for the level rather than for the score alone.
constexpr int kSpecialMade = 3;
// Added to the one point each removed piece earns anyway, so a goal piece is worth 5.
constexpr int kGoalPiece = 4;
// Also the gain for a wire block under a removed piece and for an obstacle hit from beside.
constexpr int kBlockLayer = 5;
// Paid for each removed piece below an ingredient, since each lets it sink one row.
constexpr int kIngredientStep = 6;

// Rows grow downwards, so "down" adds one. A word other than the four directions would give back
// the move's own cell.
Square* Neighbour(LevelManager& level, const SimMove& move) {
    const int dc = move.direction == "right" ? 1 : move.direction == "left" ? -1 : 0;
    const int dr = move.direction == "down" ? 1 : move.direction == "up" ? -1 : 0;
    return level.GetSquare(move.col + dc, move.row + dr);
}

/// The pieces a special piece takes with it when it fires in `cell`.
int FiredBy(const LevelManager& level, const Item& piece) {
    // The firing piece is left out, as callers count it themselves or ignore it: a striped piece
    // on a board 9 columns wide gives 8, and a package gives the 8 cells around it. Gaps and board
    // edges are not deducted.
    switch (piece.currentType) {
        case ItemsTypes::HORIZONTAL_STRIPPED: return level.maxCols - 1;
        case ItemsTypes::VERTICAL_STRIPPED: return level.maxRows - 1;
        case ItemsTypes::PACKAGE: return 8;
        default: return 0;
    }
}

int CountColour(LevelManager& level, int32_t colour) {
    int n = 0;
    for (const Ref<Square>& cell : level.squaresArray)
        if (const Square* s = cell.get(); s && s->item && s->item->COLOR == colour) ++n;
    return n;
}

// True only while pieces of that colour are still owed; once its count reaches zero the colour is
// worth no more than others.
bool IsGoalColour(const LevelManager& level, int32_t colour) {
    if (level.target != Target::COLLECT) return false;
    // A collect item's value is its colour plus one, so value 3 asks for colour 2. The same index
    // `k` finds the count still to collect.
    for (size_t k = 0; k < level.collectItems.size(); ++k)
        if (level.collectItems[k] != CollectItems::None && int32_t(level.collectItems[k]) - 1 == colour &&
            level.ingrCountTarget[k] > 0)
            return true;
    return false;
}

bool HasBlockLayer(const Square& cell) {
    return cell.type == SquareTypes::BLOCK || cell.type == SquareTypes::DOUBLEBLOCK;
}

/// Adds `x` to `set` unless it is there already; true when added. The sets here hold a few runs'
/// pieces and their cells, which a look along a short list finds sooner than a hash.
template <class T>
bool Insert(std::vector<T>& set, T x) {
    if (std::find(set.begin(), set.end(), x) != set.end()) return false;
    set.push_back(x);
    return true;
}

int ScoreRemoved(LevelManager& level, const std::vector<Item*>& removed, int runs4, int runs5) {
    int score = int(removed.size()) + kSpecialMade * (runs4 + 2 * runs5);
    std::vector<const Square*> hit;
    for (Item* piece : removed) {
        score += FiredBy(level, *piece);
        if (IsGoalColour(level, piece->COLOR)) score += kGoalPiece;
        const Square* cell = piece->square.get();
        if (!cell) continue;
        if (HasBlockLayer(*cell) || cell->type == SquareTypes::WIREBLOCK) score += kBlockLayer;
        // The four neighbours looked at in place: a list of them for every piece weighed was most
        // of what scoring a swap cost.
        for (const Square* n : {cell->GetNeighborBottom(), cell->GetNeighborTop(), cell->GetNeighborLeft(),
                                cell->GetNeighborRight()})
            if (n && n->IsHaveDestroybleObstacle() && Insert<const Square*>(hit, n)) score += kBlockLayer;
    }
    if (level.target == Target::INGREDIENT)
        for (const Ref<Square>& ref : level.squaresArray) {
            const Square* cell = ref.get();
            const Item* piece = cell ? cell->item.get() : nullptr;
            if (!piece || piece->currentType != ItemsTypes::INGREDIENT) continue;
            int below = 0;
            for (Item* r : removed)
                if (const Square* rc = r->square.get(); rc && rc->col == cell->col && rc->row > cell->row) ++below;
            score += kIngredientStep * below;
        }
    return score;
}

/// The colours of the board's pieces with a border of two cells without one, for a quick look at
/// which swaps could line up three of a colour: of the swaps the bot weighs before each move, most
/// line up nothing, and the game's own measure of a swap is a run search from both cells.
class ColourGrid {
public:
    explicit ColourGrid(LevelManager& level)
        : width_(std::max(level.maxCols, 0) + 2 * kBorder),
          colours_(size_t(width_) * size_t(std::max(level.maxRows, 0) + 2 * kBorder), kNoPiece) {
        for (int row = 0; row < level.maxRows; ++row)
            for (int col = 0; col < level.maxCols; ++col)
                if (const Square* cell = level.GetSquare(col, row))
                    if (const Item* piece = cell->item.get()) colours_[At(col, row)] = piece->COLOR;
    }

    /// Whether swapping the pieces of the neighbours `a` and `b` puts three of one colour in an
    /// unbroken row or column through either cell. False means the swap makes no run at all: every
    /// piece of a run has its colour, whatever else decides which pieces may join one.
    bool SwapLinesUp(int colA, int rowA, int colB, int rowB) {
        const size_t a = At(colA, rowA), b = At(colB, rowB);
        std::swap(colours_[a], colours_[b]);
        const bool lined = LineThrough(a) || LineThrough(b);
        std::swap(colours_[a], colours_[b]);
        return lined;
    }

private:
    static constexpr int kBorder = 2;  // a line of three reaches two cells past its middle
    static constexpr int32_t kNoPiece = INT32_MIN;

    size_t At(int col, int row) const { return size_t(row + kBorder) * size_t(width_) + size_t(col + kBorder); }

    bool LineThrough(size_t at) const {
        const int32_t colour = colours_[at];
        if (colour == kNoPiece) return false;
        for (const size_t step : {size_t(1), size_t(width_)}) {
            int length = 1;
            if (colours_[at - step] == colour) length += colours_[at - 2 * step] == colour ? 2 : 1;
            if (colours_[at + step] == colour) length += colours_[at + 2 * step] == colour ? 2 : 1;
            if (length >= 3) return true;
        }
        return false;
    }

    int width_;
    std::vector<int32_t> colours_;
};

/// Whether the game keeps a swap of these two pieces only for a run it makes: no colour bomb and
/// no pair of specials, which it keeps for what they do together.
bool KeptOnlyForARun(const Item& a, const Item& b) {
    return a.currentType != ItemsTypes::BOMB && b.currentType != ItemsTypes::BOMB &&
           (a.currentType <= ItemsTypes::NONE || b.currentType <= ItemsTypes::NONE);
}

}  // namespace

// The match is exact and case-sensitive; an unknown word gives no value, which the caller must
// test before using the result.
std::optional<SimPolicy> ParseSimPolicy(std::string_view word) {
    if (word == "random") return SimPolicy::Random;
    if (word == "greedy") return SimPolicy::Greedy;
    return std::nullopt;
}

// Must return the words ParseSimPolicy accepts, because the replay command printed for a violation
// is built from them.
std::string_view SimPolicyName(SimPolicy policy) { return policy == SimPolicy::Random ? "random" : "greedy"; }

std::vector<SimMove> AcceptedSwaps(LevelManager& level) {
    struct Way {
        int dc, dr;
        const char* direction;
    };
    static constexpr Way kWays[] = {{1, 0, "right"}, {0, 1, "down"}};
    std::vector<SimMove> moves;
    ColourGrid colours(level);
    for (int row = 0; row < level.maxRows; ++row)
        for (int col = 0; col < level.maxCols; ++col) {
            Square* from = level.GetSquare(col, row);
            const Item* mover = from ? from->item.get() : nullptr;
            if (!mover) continue;
            for (const Way& way : kWays) {
                Square* to = level.GetSquare(col + way.dc, row + way.dr);
                const Item* other = to ? to->item.get() : nullptr;
                if (!to || (other && KeptOnlyForARun(*mover, *other) &&
                            !colours.SwapLinesUp(col, row, col + way.dc, row + way.dr)))
                    continue;
                if (WouldKeepSwap(*from, *to)) moves.push_back({col, row, way.direction});
            }
        }
    return moves;
}

int ScoreSwap(LevelManager& level, const SimMove& move) {
    Square* from = level.GetSquare(move.col, move.row);
    Square* to = Neighbour(level, move);
    Item* mover = from ? from->item.get() : nullptr;
    Item* other = to ? to->item.get() : nullptr;
    if (!mover || !other) return 0;
    // A colour bomb swapped with a piece takes every piece of that colour; two specials fire both.
    if (mover->currentType == ItemsTypes::BOMB || other->currentType == ItemsTypes::BOMB) {
        const Item& target = mover->currentType == ItemsTypes::BOMB ? *other : *mover;
        return CountColour(level, target.COLOR) * (1 + kSpecialMade) + FiredBy(level, target);
    }
    if (mover->currentType != ItemsTypes::NONE && other->currentType != ItemsTypes::NONE &&
        mover->currentType != ItemsTypes::INGREDIENT && other->currentType != ItemsTypes::INGREDIENT)
        return FiredBy(level, *mover) + FiredBy(level, *other) + 2 * kSpecialMade;

    // The runs are measured on the swapped board, with each piece standing in its new cell, as
    // the swap routine measures them.
    from->item = other;
    to->item = mover;
    std::vector<Item*> removed;
    int runs4 = 0, runs5 = 0;
    for (Square* cell : {to, from}) {
        const RunSet& run = cell->FindRunAround(FindSeparating::NONE, 3);
        if (run.size() == 4) ++runs4;
        if (run.size() >= 5) ++runs5;
        for (Item* piece : run) Insert(removed, piece);
    }
    from->item = mover;
    to->item = other;
    // Pieces still point at their old cells, which is where their cell goals are counted.
    return ScoreRemoved(level, removed, runs4, runs5);
}

// `moves` must not be empty. The result refers to an element of `moves`, so it lasts only as long
// as that list is left unchanged.
const SimMove& ChooseMove(SimPolicy policy, LevelManager& level, const std::vector<SimMove>& moves,
                          Random& random) {
    if (policy == SimPolicy::Random) return moves[size_t(random.RangeInclusive(0, int(moves.size()) - 1))];
    std::vector<size_t> best;
    // Below the lowest possible score, so even a swap worth 0 becomes a candidate.
    int bestScore = -1;
    for (size_t i = 0; i < moves.size(); ++i) {
        const int score = ScoreSwap(level, moves[i]);
        if (score > bestScore) {
            bestScore = score;
            best.clear();
        }
        // Also true right after a new best was set, which is how that move enters the emptied
        // list: scores 5, 8, 8 leave indices 1 and 2.
        if (score == bestScore) best.push_back(i);
    }
    // Drawing among equals avoids favouring the top left corner, where AcceptedSwaps starts. The
    // same seed and board still give the same choice.
    return moves[best[size_t(random.RangeInclusive(0, int(best.size()) - 1))]];
}

}  // namespace tessera
