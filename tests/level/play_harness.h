#pragma once
// What must hold of a board at rest, whatever level and seed made it: checks shared by the tests
// that play shipped levels through the hint finder's moves.
#include <string>

#include "board/level_manager.h"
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
/// The number of level files the game ships, 1.txt up to the first gap.
int ShippedLevelCount();

}  // namespace tessera::testing
