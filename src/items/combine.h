#pragma once
// The combine detector: at the start of every cascade cycle it groups runs of three or more equal
// colour codes, joins crossing runs into L, T and cross shapes, decides which special each group
// leaves and which of its pieces carries it. It compares colour codes only, so specials group with
// their colour, bombs with bombs and ingredients with their own kind.
#include <cstdint>
#include <deque>
#include <vector>

#include "board/item_types.h"
#include "platform/math.h"

namespace tessera {

class Item;
class Board;
class Square;

/// Shapes the hint finder tells apart.
enum class CombineType : int32_t { LShape = 0, VShape = 1 };

/// One group under construction. Pieces are held for the length of one scan only.
struct Combine {
    Item* addingItem = nullptr;
    /// In the order added; after a merge the shared piece is listed twice.
    std::vector<Item*> items;
    int32_t vCount = 0;
    int32_t hCount = 0;
    Vec2 latestItemPositionH{-1, -1};  ///< (column, row) of the last piece counted horizontally
    Vec2 latestItemPositionV{-1, -1};
    ItemsTypes nextType = ItemsTypes::NONE;

    /// Adds `item`, advancing the extent counters along the line it continues.
    void AddingItem(Item* item);
    bool CompareColumns(const Item* item) const;
    bool CompareRows(const Item* item) const;
    Item* PreviousItem() const { return items.empty() ? nullptr : items.back(); }
    bool IsCombineMatchThree() const { return hCount >= 3 || vCount >= 3; }
    void Reset();
};

class CombineManager {
public:
    std::vector<Combine*> combines;      ///< final groups of the current scan
    std::vector<Combine*> tempCombines;  ///< groups that reached three, in the order they did
    /// The group each piece belongs to now. Kept on the pieces themselves (Item::groupInScan) and
    /// forgotten at each scan by a new scan number.
    class GroupMap {
    public:
        Combine* find(const Item* item) const;
        void set(Item* item, Combine* combine) const;
        void clear() { ++scan_; }

    private:
        uint32_t scan_ = 0;
    } dic;
    /// The board scanned: the level's own, set by the level that owns this detector.
    const Board* board = nullptr;
    int32_t maxCols = 0, maxRows = 0;
    bool vChecking = false;  ///< false in the row pass, true in the column pass

    /// The scan: the pieces of every final group, groups in order. Marks each carrier's nextType.
    std::vector<ItemList> GetCombine();
    Combine* FindCombine(Item* item);
    Combine* FindCombineInDic(const Item* item);
    void AddItemToCombine(Combine* combine, Item* item);
    void CheckCombines();
    Combine* MergeCombines(const Combine* comb1, const Combine* comb2);
    ItemsTypes SetNextItemType(const Combine* combine);
    static bool IsSquareNotNull(const Square* square);
    static bool CheckColor(const Item* item, const Item* nextItem);
    void CheckMatches(Item* item, int color, Combine*& combine);

private:
    /// One pass over the board, row by row (`vertical` false) or column by column, adding every
    /// piece to the group of the matching piece before it in that line.
    void GroupPass(const Board& level, bool vertical);
    Combine* NewCombine();
    // Groups are made by the hundred per scan: recycled instead of allocated.
    std::deque<Combine> storage_;
    size_t used_ = 0;
};

}  // namespace tessera
