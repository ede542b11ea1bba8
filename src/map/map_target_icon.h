#pragma once
// The goal badge on a map marker: a trophy, a basket of pieces, an acorn, a jelly tile, or an
// hourglass for any level against the clock, read from the level's own file.
#include <cstdint>
#include <string>
#include <vector>

#include "board/level_types.h"
#include "platform/behaviour.h"

namespace tessera {

class MapTargetIcon : public Behaviour {
public:
    int32_t num = 0;  ///< the level, from the marker's name "Level<number>"
    /// Sprite names: entries 0 … 3 for SCORE, COLLECT, INGREDIENT and BLOCKS, entry 4 for a time limit.
    std::vector<std::string> targetSprite;
    Target tar = Target::SCORE;
    LIMIT limitType = LIMIT::MOVES;

    void OnEnable() override;

private:
    Routine ShowGoal();
};

/// The level number in a marker's name: "Level12" gives 12. False when the rest is not a number
/// of a level (1 … 99999).
bool LevelNumberFromName(const std::string& name, int32_t& number);

}  // namespace tessera
