#pragma once
// Brings a game to a state in which a window is open the way a player meets it: "MenuComplete"
// after a won level, "MenuFailed" after a lost one, "MenuPause" during play, and so on.
#include <string>
#include <vector>

namespace tessera {

class ScenarioGame;

/// The windows that ShowWindow knows how to reach, in the order a player meets them.
const std::vector<std::string>& ReachableWindows();

/// Every window of the started game by name, in alphabetical order: those above and the others
/// open over the map or a level.
std::vector<std::string> WindowNames();

/// Plays the started `game` until the window `name` is open and its appear animation has run, on
/// level `level` where a level is needed. "" when it is open, else why not.
std::string ShowWindow(ScenarioGame& game, const std::string& name, int level);

}  // namespace tessera
