#pragma once
// How gems buy things. Every shop, the continue offer and the pre-game-over window buy through
// Purchase, so a purchase always reads the same: enough gems are spent with the cash sound and saved
// before the goods are given; too few open the gems window and spend nothing.
#include <cstdint>
#include <functional>

namespace tessera {

class LevelManager;

/// The continue the continue offer sells after a lost level, in gems.
inline constexpr int32_t kContinueCost = 9;
/// The continue the pre-game-over window sells, in gems.
inline constexpr int32_t kPreGameOverCost = 12;

/// With at least `price` gems: spends them (cash sound, flushed at once), then runs `deliver` and
/// returns true. Otherwise opens "GemsShop" over whatever is open and returns false.
bool Purchase(int32_t price, const std::function<void()>& deliver);

/// A lost level goes on: its limit grows by the extra moves (a move limit) or seconds (a time
/// limit) one continue buys, and play resumes.
void GiveContinue(LevelManager& level);

}  // namespace tessera
