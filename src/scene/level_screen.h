#pragma once
// The level screen around the board: the background, the HUD (score, moves or time, goals, the
// score bar with its stars, the pause button) and the level's windows and banners, all on the
// overlay "Canvas" under `level`. The controller's goal-display fields are pointed at them.

namespace tessera {

class GameObject;
class LevelManager;

void BuildLevelScreen(GameObject& level, LevelManager& manager);

}  // namespace tessera
