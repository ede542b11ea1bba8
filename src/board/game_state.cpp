/*
 * Maps game states to their names and back through one table, whose order must match the enum's
 * values.
 */
#include "board/game_state.h"

#include <array>

namespace tessera {

namespace {

constexpr std::array<std::string_view, kGameStateCount> kNames = {
    "Map",     "PrepareGame",    "Playing",     "Highscore",  "GameOver",    "Pause",
    "PreWinAnimations", "Win",   "WaitForPopup", "WaitAfterClose", "BlockedGame", "Tutorial",
    "PreTutorial", "WaitForPotion", "PreFailed", "RegenLevel",
};

}  // namespace

std::string_view GameStateName(GameState state) {
    // The signed type lets negative values be turned away before the cast to size_t.
    auto index = static_cast<int32_t>(state);
    return index >= 0 && index < kGameStateCount ? kNames[size_t(index)] : "?";
}

// The match is exact, case included.
std::optional<GameState> GameStateFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<GameState>(i);
    return std::nullopt;
}

}  // namespace tessera
