#pragma once
// The level's goal and limit in words, as the goals window and the pre-level window say them.
#include <string>

namespace tessera {

class LevelManager;

/// e.g. "Collect 10 red hearts and 5 blue drops in 20 moves", "Reach 3000 points in 60 seconds".
std::string GoalText(const LevelManager& level);

}  // namespace tessera
