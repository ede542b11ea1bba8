#pragma once
// What must hold of a board at rest, whatever level and seed made it: checks shared by the tests
// that play shipped levels through the hint finder's moves.
#include <functional>
#include <string>

#include "level/level_manager.h"
#include "tools/scenario_game.h"

namespace tessera::testing {

/// "" when every piece is whole: a plain, striped or package piece with a colour below colorLimit,
/// a colour bomb, or an ingredient of a kind the level asks for. Otherwise the first broken piece,
/// as "cell C R: kind K colour N".
std::string BrokenPiece(const LevelManager& level);
/// "" when no three plain, striped or package pieces of one colour stand in a row or a column;
/// otherwise the first cell of such a run.
std::string ReadyRun(const LevelManager& level);
/// Seeds a fresh game, unlocks shipped level `number` as a player who won the one before it would,
/// and opens it from the map up to Playing. "" when it got there, else why not.
std::string OpenShippedLevel(ScenarioGame& game, int number, uint64_t seed);
/// Bytes the process has allocated and not yet freed (the sanitizer's count in a sanitized build).
size_t LiveHeapBytes();

/// What a run of hint moves found.
struct HintPlay {
    int moves = 0;      ///< moves made and accepted
    std::string fault;  ///< "" while everything held, else the first thing that did not
};

/// Plays up to `moves` moves on the open level, each the first move the hint finder offers, and
/// checks after every one that the hint was accepted, the board came to rest, every piece is whole
/// and no ready run is left. A dead board is waited out while it reshuffles. With `endless` the
/// limit is topped up before every move, so the level never ends; otherwise the run stops when the
/// level leaves play. `afterMove`, when given, is called after each accepted move.
HintPlay PlayHintMoves(ScenarioGame& game, int moves, bool endless,
                       const std::function<void(int move)>& afterMove = {});

/// The number of level files the game ships, 1.txt up to the first gap.
int ShippedLevelCount();

}  // namespace tessera::testing
