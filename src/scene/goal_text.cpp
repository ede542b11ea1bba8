#include "scene/goal_text.h"

#include <array>

#include "board/level_manager.h"

namespace tessera {

namespace {

constexpr std::array<const char*, 6> kPieces = {"red hearts", "orange orbs", "yellow stars",
                                                "green gems", "blue drops",  "purple diamonds"};

std::string Slot(int32_t count, const std::string& what) { return std::to_string(count) + " " + what; }

std::string Join(const std::string& a, const std::string& b) {
    return a.empty() ? b : b.empty() ? a : a + " and " + b;
}

}  // namespace

std::string GoalText(const LevelManager& level) {
    std::string goal;
    switch (level.target) {
        case Target::SCORE: goal = "Reach " + std::to_string(level.star1) + " points"; break;
        case Target::BLOCKS: goal = "Clear " + std::to_string(level.TargetBlocks()) + " blocks"; break;
        case Target::COLLECT:
        case Target::INGREDIENT: {
            std::string slots[2];
            for (size_t i = 0; i < 2; ++i) {
                const int32_t count = level.ingrCountTarget[i];
                if (count <= 0) continue;
                if (level.target == Target::INGREDIENT) {
                    slots[i] = Slot(count, "treasures");
                } else {
                    const int kind = int(level.collectItems[i]) - 1;
                    slots[i] = Slot(count, kind >= 0 && kind < int(kPieces.size()) ? kPieces[size_t(kind)] : "pieces");
                }
            }
            goal = (level.target == Target::INGREDIENT ? "Bring down " : "Collect ") + Join(slots[0], slots[1]);
            break;
        }
    }
    const bool time = level.limitType == LIMIT::TIME;
    return goal + " in " + std::to_string(level.Limit) + (time ? " seconds" : " moves");
}

}  // namespace tessera
