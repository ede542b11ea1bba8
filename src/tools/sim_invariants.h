#pragma once
// What must hold while a level is played, checked by the playtesting bot after every move. Each
// check returns "" when the rule holds, else one sentence naming what broke.
#include <string>

namespace tessera {

class Engine;
class LevelManager;

/// At rest: every piece and its cell point at each other, and no cell is claimed by two pieces.
std::string CheckPiecesAndCells(LevelManager& level);
/// Moves or seconds left, goal counts, block layers, score, moves made, lives and gems.
std::string CheckCounters(const LevelManager& level);
/// Every running routine belongs to a behaviour whose object still exists.
std::string CheckRoutineOwners(Engine& engine);
/// The move the hint finder would show on this board is one the game keeps.
std::string CheckHint(LevelManager& level);

}  // namespace tessera
