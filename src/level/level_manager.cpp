#include "level/level_manager.h"

#include <algorithm>
#include <string>

#include "board/square.h"
#include "items/item.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace tessera {

void LevelManager::Awake() {
    THIS = Instance = this;
}

void LevelManager::OnDestroy() {
    if (THIS == this) THIS = Instance = nullptr;
}

bool LevelManager::LoadLevel() {
    const int32_t stored = Engine::Get().store().GetInt("OpenLevel", 0);
    currentLevel = stored == 0 ? 1 : stored;
    return LoadDataFromLocal(currentLevel);
}

bool LevelManager::LoadDataFromLocal(int32_t level) {
    const std::string resource = "Levels/" + std::to_string(level);
    auto fail = [&](const std::string& reason) {
        levelLoadError = resource + ": " + reason;
        Log(levelLoadError);
        return false;
    };
    // Resource names are made from the number alone; a stored number below 1 names no level.
    if (level < 1) return fail("levels are numbered from 1");
    const auto text = Engine::Get().resources().LoadText(resource);
    if (!text) return fail("the level file is missing or is not text");
    LevelLoadReport report;
    if (!LoadPlayableLevel(*this, *text, &report))
        return fail(report.error ? DescribeIssue(*report.error) : "the level file cannot be read");
    levelLoadError.clear();
    return true;
}

Square* LevelManager::GetSquare(int col, int row, bool safe) const {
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

namespace {
Ref<Item> ItemOf(const Square* square) {
    return square ? square->item : Ref<Item>();
}
}  // namespace

namespace {
/// The cell `k` steps along a row or column; pieces are looked up clamped, as the sweeps did.
Square* CellAlong(const LevelManager& level, FindSeparating along, int index, int k, bool safe) {
    return along == FindSeparating::VERTICAL ? level.GetSquare(index, k, safe)
                                             : level.GetSquare(k, index, safe);
}
int LineLength(const LevelManager& level, FindSeparating along) {
    return along == FindSeparating::VERTICAL ? level.maxRows : level.maxCols;
}
}  // namespace

std::vector<Ref<Item>> LevelManager::GetLine(FindSeparating along, int index) const {
    std::vector<Ref<Item>> items;
    for (int k = 0; k < LineLength(*this, along); ++k)
        items.push_back(ItemOf(CellAlong(*this, along, index, k, true)));
    return items;
}

std::vector<Square*> LevelManager::GetLineSquaresObstacles(FindSeparating along, int index) const {
    std::vector<Square*> cells;
    for (int k = 0; k < LineLength(*this, along); ++k)
        if (Square* cell = CellAlong(*this, along, index, k, false); cell && cell->IsHaveDestroybleObstacle())
            cells.push_back(cell);
    return cells;
}

std::vector<Ref<Item>> LevelManager::GetItems() const {
    std::vector<Ref<Item>> items;
    items.reserve(squaresArray.size());
    for (const Ref<Square>& cell : squaresArray) items.push_back(ItemOf(cell.get()));
    return items;
}

std::vector<Square*> LevelManager::GetSquaresAround(const Square& square) const {
    std::vector<Square*> cells;
    for (int row = square.row - 1; row <= square.row + 1; ++row)
        for (int col = square.col - 1; col <= square.col + 1; ++col)
            cells.push_back(GetSquare(col, row, true));
    return cells;
}

std::vector<Ref<Item>> LevelManager::GetItemsAround(const Square& square) const {
    std::vector<Ref<Item>> items;
    for (Square* cell : GetSquaresAround(square)) items.push_back(ItemOf(cell));
    return items;
}

std::vector<Square*> LevelManager::GetBottomRow() const {
    std::vector<Square*> cells;
    for (int col = 0; col < maxCols; ++col)
        for (int row = maxRows - 1; row >= 0; --row)
            if (Square* cell = GetSquare(col, row); cell && !cell->IsNone()) {
                cells.push_back(cell);
                break;
            }
    return cells;
}

void LevelManager::FixedUpdate() {
    const TimeState& time = Engine::Get().time();
    std::erase_if(breathingPieces, [&time](const Ref<Item>& piece) {
        Item* item = piece.get();
        return !item || !item->Breathe(time);
    });
}

}  // namespace tessera
