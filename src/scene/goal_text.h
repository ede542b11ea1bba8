#pragma once
// The level's goal and limit in words, as the pre-level windows say them to the player.
#include <string>

namespace tessera {

class LevelManager;

/// e.g. "Collect 10 red hearts and 5 blue drops in 20 moves", "Reach 3000 points in 60 seconds".
/// Counts are read from the level as loaded, so the text is right before the board is built.
std::string GoalText(const LevelManager& level);
/// The goal as the level began, without its limit: "Collect 18 red hearts".
std::string GoalAimText(const LevelManager& level);
/// How far the player got towards it: "12 of 18 red hearts", "5 of 12 blocks cleared", "300 of 480
/// points".
std::string GoalProgressText(const LevelManager& level);
/// The score against the one-star score: "300 of 480 points", or "520 points, 480 needed".
std::string ScoreProgressText(const LevelManager& level);

}  // namespace tessera
