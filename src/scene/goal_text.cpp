#include "scene/goal_text.h"

#include <array>

#include "board/level_file.h"
#include "level/level_manager.h"

namespace tessera {

namespace {

struct Noun {
    const char* one;
    const char* many;
};

// By CollectItems value - 1: the colours as the pieces look.
constexpr std::array<Noun, 6> kPieces = {{{"red heart", "red hearts"},
                                          {"orange orb", "orange orbs"},
                                          {"yellow star", "yellow stars"},
                                          {"green gem", "green gems"},
                                          {"blue drop", "blue drops"},
                                          {"purple diamond", "purple diamonds"}}};
// By Ingredients value - 1.
constexpr std::array<Noun, 2> kIngredients = {{{"acorn", "acorns"}, {"cherry pair", "cherry pairs"}}};

std::string Counted(int32_t count, Noun noun) { return std::to_string(count) + " " + (count == 1 ? noun.one : noun.many); }

template <size_t N>
Noun NounOf(const std::array<Noun, N>& nouns, int32_t value, Noun unknown) {
    return value >= 1 && size_t(value) <= N ? nouns[size_t(value - 1)] : unknown;
}

std::string Join(const std::string& a, const std::string& b) {
    return a.empty() ? b : b.empty() ? a : a + " and " + b;
}

std::string SlotsText(const LevelManager& level) {
    std::string slots[2];
    for (size_t i = 0; i < 2; ++i) {
        const int32_t count = level.ingrCountTarget[i];
        if (count <= 0) continue;
        slots[i] = level.target == Target::INGREDIENT
                       ? Counted(count, NounOf(kIngredients, int32_t(level.ingrTarget[i]), {"treasure", "treasures"}))
                       : Counted(count, NounOf(kPieces, int32_t(level.collectItems[i]), {"piece", "pieces"}));
    }
    return Join(slots[0], slots[1]);
}

}  // namespace

std::string GoalText(const LevelManager& level) {
    std::string goal;
    switch (level.target) {
        case Target::SCORE: goal = "Reach " + std::to_string(level.star1) + " points"; break;
        case Target::BLOCKS: {
            const int32_t blocks = CountBlockLayers(level);
            goal = blocks == 1 ? "Clear the block" : "Clear all " + std::to_string(blocks) + " blocks";
            break;
        }
        case Target::COLLECT: goal = "Collect " + SlotsText(level); break;
        case Target::INGREDIENT: goal = "Bring " + SlotsText(level) + " down to the bottom"; break;
    }
    const bool time = level.limitType == LIMIT::TIME;
    const int32_t limit = level.Limit;
    return goal + " in " + std::to_string(limit) + (time ? (limit == 1 ? " second" : " seconds") : (limit == 1 ? " move" : " moves"));
}

}  // namespace tessera
