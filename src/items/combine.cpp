/*
 * Finds groups of same-coloured pieces on the board and decides which special piece each one
 * leaves. GetCombine drives a scan: one pass groups pieces along rows, a second along columns,
 * then CheckCombines joins lines that cross. Both passes write to `dic`, so after the second it
 * maps a piece to its column group, while the long row groups survive in tempCombines; the
 * crossing test relies on that order.
 */
#include "items/combine.h"

#include <algorithm>
#include <cmath>

#include "board/board.h"
#include "board/square.h"
#include "items/item.h"
#include "platform/engine.h"

namespace tessera {

namespace {

template <class T>
bool Contains(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

Vec2 CellOf(const Item* item) {
    const Square* cell = item->square.get();
    return cell ? Vec2(float(cell->col), float(cell->row)) : Vec2(-1, -1);
}

}  // namespace

void Combine::Reset() {
    addingItem = nullptr;
    items.clear();
    vCount = hCount = 0;
    latestItemPositionH = latestItemPositionV = {-1, -1};
    nextType = ItemsTypes::NONE;
}

bool Combine::CompareColumns(const Item* item) const {
    return items.empty() || CellOf(items.back()).x < CellOf(item).x;
}

bool Combine::CompareRows(const Item* item) const { return items.empty() || CellOf(items.back()).y < CellOf(item).y; }

// Pieces of a line must arrive left to right or top to bottom, as each is compared with the last
// one added. Three in a row end with hCount 3 and vCount 1. In a column the first piece takes the
// horizontal branch because the group is empty, the others the vertical one, giving hCount 1 and
// vCount 3.
void Combine::AddingItem(Item* item) {
    addingItem = item;
    const Vec2 at = CellOf(item);
    if (CompareColumns(item)) {
        if (latestItemPositionH.y != at.y && latestItemPositionH.y > -1) hCount = 0;
        ++hCount;
        latestItemPositionH = at;
    } else if (CompareRows(item)) {
        if (latestItemPositionV.x != at.x && latestItemPositionV.x > -1) vCount = 0;
        ++vCount;
        latestItemPositionV = at;
    }
    // The first piece of a vertical line is counted horizontally; the line still has height one.
    if (hCount >= 1 && vCount == 0) vCount = 1;
    items.push_back(item);
}

// Pointers to earlier groups stay in use while more are added, so storage_ must not move its
// elements when it grows.
Combine* CombineManager::NewCombine() {
    if (used_ == storage_.size()) storage_.emplace_back();
    Combine* c = &storage_[used_++];
    c->Reset();
    return c;
}

bool CombineManager::IsSquareNotNull(const Square* square) { return square && square->item; }

bool CombineManager::CheckColor(const Item* item, const Item* nextItem) {
    return nextItem && nextItem->COLOR == item->COLOR;
}

// The entry lives on the piece itself and counts only while its scan number is the current one;
// anything else reads as none.
Combine* CombineManager::GroupMap::find(const Item* item) const {
    return item->groupScan == scan_ ? item->groupInScan : nullptr;
}

void CombineManager::GroupMap::set(Item* item, Combine* combine) const {
    item->groupScan = scan_;
    item->groupInScan = combine;
}

Combine* CombineManager::FindCombineInDic(const Item* item) {
    Combine* found = dic.find(item);
    return found ? found : NewCombine();
}

Combine* CombineManager::FindCombine(Item* item) {
    const Item* previous = vChecking ? item->GetTopItem() : item->GetLeftItem();
    if (CheckColor(item, previous)) return FindCombineInDic(previous);
    return NewCombine();
}

void CombineManager::AddItemToCombine(Combine* combine, Item* item) {
    combine->AddingItem(item);
    dic.set(item, combine);
    // The group joins as its third piece arrives; the Contains test keeps a fourth or fifth from
    // listing it again.
    if ((combine->hCount > 2 || combine->vCount >= 3) && !Contains(tempCombines, combine)) tempCombines.push_back(combine);
}

void CombineManager::CheckMatches(Item* item, int /*color*/, Combine*& combine) {
    combine = FindCombine(item);
    AddItemToCombine(combine, item);
}

// The crossing piece belongs to both lines, hence the minus one: a row of 3 (3 by 1) and a column
// of 3 (1 by 3) give 3 by 3, a PACKAGE. The piece stays in both lists, so the merged list names it
// twice.
Combine* CombineManager::MergeCombines(const Combine* comb1, const Combine* comb2) {
    Combine* merged = NewCombine();
    merged->hCount = comb1->hCount + comb2->hCount - 1;
    merged->vCount = comb1->vCount + comb2->vCount - 1;
    merged->items = comb1->items;
    merged->items.insert(merged->items.end(), comb2->items.begin(), comb2->items.end());
    merged->nextType = SetNextItemType(merged);
    return merged;
}

void CombineManager::CheckCombines() {
    std::vector<Combine*> counted;
    if (tempCombines.size() >= 2) {
        for (Combine* group : tempCombines) {
            for (Item* piece : group->items) {
                // For a piece of a row group this yields the column group through it, or the
                // merged group that replaced that one.
                Combine* other = FindCombineInDic(piece);
                if (other == group || Contains(counted, other) || Contains(counted, group)) continue;
                if (other->hCount <= 2 && other->vCount <= 2) continue;
                counted.push_back(other);
                counted.push_back(group);
                Combine* merged = MergeCombines(group, other);
                combines.push_back(merged);
                for (Item* p : group->items) dic.set(p, merged);
                for (Item* p : other->items) dic.set(p, merged);
                break;
            }
        }
    }
    for (Combine* group : tempCombines) {
        if (Contains(combines, group) || !group->IsCombineMatchThree() || Contains(counted, group)) continue;
        combines.push_back(group);
        group->nextType = SetNextItemType(group);
    }
}

// The order of the tests matters: 5 by 3 is a BOMB although it is also a cross, 4 by 3 is a
// PACKAGE, and only a plain 4 by 1 or 1 by 4 gives a stripe.
ItemsTypes CombineManager::SetNextItemType(const Combine* combine) {
    const int h = combine->hCount, v = combine->vCount;
    if (h >= 5 || v >= 5) return ItemsTypes::BOMB;
    if (h >= 3 && v >= 3) return ItemsTypes::PACKAGE;
    if ((h == 4 && v <= 2) || (h <= 2 && v == 4)) {
        // After a swap the stripe follows the swap's axis; in a chain reaction it is a coin toss.
        if (const Item* dragged = board->lastDraggedItem.get()) {
            const Vec2 d = dragged->moveDirection;
            return std::abs(d.x) > std::abs(d.y) ? ItemsTypes::HORIZONTAL_STRIPPED : ItemsTypes::VERTICAL_STRIPPED;
        }
        return ItemsTypes(Engine::Get().random().RangeInclusive(1, 2));
    }
    return ItemsTypes::NONE;
}

// The inner loop runs rightwards or downwards, so the left or upper neighbour that FindCombine
// asks about is already grouped.
void CombineManager::GroupPass(const Board& level, bool vertical) {
    vChecking = vertical;
    const int lines = vertical ? maxCols : maxRows, along = vertical ? maxRows : maxCols;
    for (int line = 0; line < lines; ++line)
        for (int k = 0; k < along; ++k)
            if (const Square* cell = level.GetSquare(vertical ? line : k, vertical ? k : line);
                IsSquareNotNull(cell)) {
                Item* piece = cell->item.get();
                AddItemToCombine(FindCombine(piece), piece);
            }
}

std::vector<ItemList> CombineManager::GetCombine() {
    TESSERA_ASSERT(board, "the combine detector reads the board of its level");
    const Board& level = *board;
    maxCols = level.maxCols;
    maxRows = level.maxRows;
    combines.clear();
    tempCombines.clear();
    dic.clear();
    used_ = 0;

    GroupPass(level, false);
    GroupPass(level, true);
    CheckCombines();

    std::vector<ItemList> result;
    result.reserve(combines.size());
    for (const Combine* group : combines) {
        if (group->nextType != ItemsTypes::NONE) {
            // The fallback carrier, whose colour also stands for the group's in the test below.
            Item* random = group->items[size_t(Engine::Get().random().RangeInclusive(0, int(group->items.size()) - 1))];
            Item* carrier = random;
            if (Item* candidate = level.lastDraggedItem.get()) {
                // A dragged piece of another colour gives way to lastSwitchedItem; either one must
                // be in the group to carry its special type.
                if (candidate->COLOR != random->COLOR) candidate = level.lastSwitchedItem.get();
                if (candidate && Contains(group->items, candidate)) carrier = candidate;
            }
            carrier->nextType = group->nextType;
        }
        // The pieces are copied out because the next scan reuses the groups.
        result.emplace_back(group->items.begin(), group->items.end());
    }
    return result;
}

}  // namespace tessera
