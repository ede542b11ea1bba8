/*
 * Runs the hint search as a chain of routines that start one another. CheckPossibleCombines waits
 * for an open board in play and scans a copy made by Snapshot. A move found goes through showTip
 * to TipCor, which triggers the pieces' animation and starts the next search; without one,
 * NoMatchesCor reshuffles through ReGenLevel or ends the level. LevelManager::THIS is read again
 * after waits because the level may have gone.
 */
#include "level/ai.h"

#include "level/level_manager.h"
#include "board/square.h"
#include "items/item.h"
#include "items/sound.h"
#include "kit/windows.h"
#include "platform/animator.h"
#include "platform/game_object.h"

namespace tessera {

namespace {

Vec3 DirectionVector(HintDirection d) {
    switch (d) {
        case HintDirection::Up: return {0, 1, 0};
        case HintDirection::Down: return {0, -1, 0};
        case HintDirection::Left: return {-1, 0, 0};
        case HintDirection::Right: return {1, 0, 0};
    }
    return {};
}

bool IsSwapTarget(SquareTypes t) { return !Square::BlocksPieces(t); }

}  // namespace

int AI::ColourCount() {
    for (GameObject* object : GameObject::FindGameObjectsWithTag("Item"))
        if (const Item* piece = object->GetComponent<Item>()) return int(piece->items.size());
    return 0;
}

void AI::Awake() { THIS = this; }

void AI::OnDestroy() {
    if (THIS == this) THIS = nullptr;
}

HintBoard AI::Snapshot(const LevelManager& level) {
    HintBoard board{level.maxCols, level.maxRows, {}};
    // A negative product cast to size_t would ask for a huge array, so it is raised to 0 first.
    board.cells.resize(size_t(std::max(level.maxCols * level.maxRows, 0)));
    for (int r = 0; r < level.maxRows; ++r)
        for (int c = 0; c < level.maxCols; ++c) {
            const Square* square = level.GetSquare(c, r);
            if (!square) continue;
            // Cells lie row by row: with 9 columns, column 3 of row 2 is index 2 * 9 + 3 = 21.
            HintCell& cell = board.cells[size_t(r * level.maxCols + c)];
            cell.exists = true;
            cell.wire = square->type == SquareTypes::WIREBLOCK;
            cell.swapTarget = IsSwapTarget(square->type);
            if (const Item* piece = square->item.get()) cell.color = piece->COLOR;
        }
    return board;
}

void AI::StartSearch() {
    if (LevelManager::THIS) LevelManager::THIS->StartCoroutine(CheckPossibleCombines());
}

Routine AI::CheckPossibleCombines() {
    co_await WaitForSeconds(1);
    allowShowTip = true;
    gotTip = false;
    for (;;) {
        LevelManager* level = LevelManager::THIS;
        if (!level) co_return;
        if (level->gameStatus() == GameState::Playing && !level->DragBlocked()) break;
        co_await WaitForEndOfFrame();
    }
    LevelManager& level = *LevelManager::THIS;
    nextMoveItems.clear();
    vDirection = {};
    ++scanCount;
    if (auto move = FindHintMove(Snapshot(level), ColourCount())) {
        fruitlessReshuffles = 0;
        combineType = move->pattern == 13 ? CombineType::VShape : CombineType::LShape;
        for (size_t i = 0; i < move->pieces.size(); ++i) {
            const CellPos p = move->pieces[i];
            nextMoveItems.push_back(level.GetSquare(p.col, p.row)->item);
        }
        // The finder lists the mover first for the lines and as found for the cross.
        tipItem = nextMoveItems[size_t(move->moverIndex)];
        vDirection = DirectionVector(move->direction);
        showTip(nextMoveItems);
        co_return;
    }
    if (!level.DragBlocked() && !gotTip) NoMatches();
    co_await WaitForEndOfFrame();
    // A blocked board ends this chain; FallingDown starts a new search once its cascade has
    // unblocked a board still in play.
    if (!LevelManager::THIS || LevelManager::THIS->DragBlocked()) co_return;
    StartSearch();
}

void AI::showTip(const ItemList& pieces) { StartCoroutine(TipCor(pieces)); }

// Takes the pieces by value: a later search clears nextMoveItems while this routine may still be
// waiting.
Routine AI::TipCor(ItemList pieces) {
    gotTip = true;
    corCount += 1;
    LevelManager* level = LevelManager::THIS;
    if (corCount > 1 || !level || (level->DragBlocked() && !allowShowTip)) {
        corCount -= 1;
        co_return;
    }
    tipID = level->moveID;
    co_await WaitForSeconds(1);
    level = LevelManager::THIS;
    bool gone = !level;
    for (const Ref<Item>& piece : pieces) gone = gone || !piece;
    // With no level, gone is already true and the rest is not evaluated. A blocked board cancels
    // the tip only if allowShowTip is off and moveID has changed during the wait.
    if (gone || (level->DragBlocked() && !allowShowTip && tipID != level->moveID)) {
        corCount -= 1;
        co_return;
    }
    for (const Ref<Item>& piece : pieces)
        if (piece->anim) piece->anim->SetTrigger("tip");
    co_await NextFrame();
    StartSearch();
    corCount -= 1;
}

void AI::NoMatches() {
    if (LevelManager::THIS) LevelManager::THIS->StartCoroutine(NoMatchesCor());
}

Routine AI::NoMatchesCor() {
    LevelManager* level = LevelManager::THIS;
    if (!level || level->gameStatus() != GameState::Playing) co_return;
    // Tested before the increment: counts 0 to 9 each lead to a reshuffle, and the dead board met
    // at 10 ends the level.
    if (fruitlessReshuffles == kMostFruitlessReshuffles) {
        fruitlessReshuffles = 0;
        level->EndLevelWithoutMoves();
        co_return;
    }
    ++fruitlessReshuffles;
    PlaySound("noMatch");
    OpenWindow(kCanvas, "NoMoreMatches");
    // RegenLevel turns away a second NoMatchesCor, makes ReGenLevel pass true to DestroyItems, and
    // tells RegenMatches to return to Playing at its end.
    level->gameStatus(GameState::RegenLevel);
    co_await WaitForSeconds(1);
    ReGenLevel();
}

void AI::ReGenLevel() {
    LevelManager* level = LevelManager::THIS;
    if (!level) return;
    // RegenMatches(false) lifts this block once the new fill is ready.
    level->DragBlocked(true);
    const GameState state = level->gameStatus();
    if (state != GameState::Playing) level->DestroyItems(state == GameState::RegenLevel);
    LevelManager::OnLevelLoaded.Raise();
    level->StartCoroutine(level->RegenMatches(false));
}

void LevelManager::AllowHintDisplay(bool allow) {
    if (AI::THIS) AI::THIS->allowShowTip = allow;
}

// Uses the static helpers, so it works without an AI instance and leaves scanCount alone;
// RegenMatches calls it before each redraw.
bool LevelManager::BoardHasAMove() const { return FindHintMove(AI::Snapshot(*this), AI::ColourCount()).has_value(); }

void LevelManager::StartHintSearch() {
    if (AI::THIS) StartCoroutine(AI::THIS->CheckPossibleCombines());
}

}  // namespace tessera
