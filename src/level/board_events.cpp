// What the level does when the board's pieces and cells say what they did: pays for it, counts it
// towards the goals, charges the move, and carries out a colour bomb's pairing.
#include "level/level_manager.h"
#include "board/square.h"
#include "platform/game_object.h"

namespace tessera {

// Each handler captures this controller, so none may run after it has gone; what Add returns is
// kept in members.
void LevelManager::ListenToBoard() {
    pieceRemoved_ = OnPieceRemoved.Add([this](const PieceRemoved& removed) { PieceRemovedFromBoard(removed); });
    layerRemoved_ = OnLayerRemoved.Add([this](Square& cell, SquareTypes kind) { LayerRemovedFromBoard(cell, kind); });
    swapKept_ = OnSwapKept.Add([this] { SwapKept(); });
    bombPairFired_ = OnBombPairFired.Add([this](const BombPair& pair) { BombPairFired(pair); });
}

void LevelManager::PieceRemovedFromBoard(const PieceRemoved& removed) {
    if (removed.scored) PopupScore(scoreForItem, removed.position, removed.color);
    // The goal check runs for unscored removals too.
    CheckCollectedTarget(removed.object);
}

void LevelManager::LayerRemovedFromBoard(Square& cell, SquareTypes kind) {
    const Vec3 here = cell.transform().position();
    switch (kind) {
        case SquareTypes::BLOCK:
            // Only this kind is checked against the goals and lowers TargetBlocks; the other kinds
            // handled here just score, apart from the flag for THRIVING.
            CheckCollectedTarget(cell.gameObject().FindChild("Block(Clone)"));
            PopupScore(scoreForBlock, here, 0);
            TargetBlocks(TargetBlocks() - 1);
            break;
        case SquareTypes::WIREBLOCK:
            PopupScore(scoreForWireBlock, here, 0);
            break;
        case SquareTypes::SOLIDBLOCK:
            PopupScore(scoreForSolidBlock, here, 0);
            break;
        case SquareTypes::THRIVING:
            PopupScore(scoreForThrivingBlock, here, 0);
            // FallingDown reads this at the end of the cascade: when set, the thriving blocks do
            // not spread that time, and the flag is then cleared.
            thrivingBlockDestroyed = true;
            break;
        default:
            break;
    }
}

void LevelManager::SwapKept() {
    // A swap made with the hand boost costs the boost instead of a move: ClearActivatedBoost
    // reports it as spent during play, while Limit and moveID stay as they are.
    if (!IsHandBoostActive()) {
        if (limitType == LIMIT::MOVES) Limit -= 1;
        moveID += 1;
    } else {
        ClearActivatedBoost();
    }
}

void LevelManager::BombPairFired(const BombPair& pair) {
    switch (pair.partner) {
        case ItemsTypes::VERTICAL_STRIPPED:
        // Either stripe direction passes HORIZONTAL_STRIPPED on to SetTypeByColor.
        case ItemsTypes::HORIZONTAL_STRIPPED: SetTypeByColor(pair.color, ItemsTypes::HORIZONTAL_STRIPPED); break;
        case ItemsTypes::PACKAGE: SetTypeByColor(pair.color, ItemsTypes::PACKAGE); break;
        case ItemsTypes::BOMB: DestroyDoubleBomb(pair.col); break;
        default: break;
    }
}

}  // namespace tessera
