#pragma once
// The states a level goes through, from the map to the end of a level. Stored as 32-bit integers
// because the advert schedule and saved tooling name them by value.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tessera {

enum class GameState : int32_t {
    Map = 0,
    PrepareGame = 1,
    Playing = 2,
    Highscore = 3,
    GameOver = 4,
    Pause = 5,
    PreWinAnimations = 6,
    Win = 7,
    WaitForPopup = 8,
    WaitAfterClose = 9,
    BlockedGame = 10,
    Tutorial = 11,
    PreTutorial = 12,
    WaitForPotion = 13,
    PreFailed = 14,
    RegenLevel = 15,
};

inline constexpr int kGameStateCount = 16;

/// The state's name as the code spells it ("PreWinAnimations"); "?" for a value outside the list.
std::string_view GameStateName(GameState state);
/// The state of that name, or none.
std::optional<GameState> GameStateFromName(std::string_view name);

}  // namespace tessera
