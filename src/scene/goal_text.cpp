/*
 * Turns a level's goal into the sentences shown to the player. GoalText and GoalAimText both go
 * through GoalWords and differ in the counts they pass: what is still to do now, or what was
 * stored at the start. GoalProgressText sets the two against each other. Slot 0 and slot 1 stand
 * for the same goal in the count, target and item arrays, so one index must be used across them.
 */
#include "scene/goal_text.h"

#include <algorithm>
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
    // The lower bound is tested first, so a value of 0 or less never reaches the cast or the
    // subtraction. With six nouns, 1 picks entry 0, 6 picks entry 5, and 7 falls back to
    // `unknown`.
    return value >= 1 && size_t(value) <= N ? nouns[size_t(value - 1)] : unknown;
}

std::string Join(const std::string& a, const std::string& b) {
    return a.empty() ? b : b.empty() ? a : a + " and " + b;
}

Noun SlotNoun(const LevelManager& level, size_t slot) {
    return level.target == Target::INGREDIENT
               ? NounOf(kIngredients, int32_t(level.ingrTarget[slot]), {"treasure", "treasures"})
               : NounOf(kPieces, int32_t(level.collectItems[slot]), {"piece", "pieces"});
}

/// The goal slots in words, "10 red hearts and 5 blue drops", for the counts given.
std::string SlotsText(const LevelManager& level, const std::array<int32_t, 2>& counts) {
    std::string slots[2];
    // A slot with no count stays an empty string, which Join drops along with its "and": counts of
    // {0, 5} give "5 blue drops" alone.
    for (size_t i = 0; i < 2; ++i)
        if (counts[i] > 0) slots[i] = Counted(counts[i], SlotNoun(level, i));
    return Join(slots[0], slots[1]);
}

/// The goal in words without its limit, for the counts given.
std::string GoalWords(const LevelManager& level, const std::array<int32_t, 2>& counts, int32_t blocks) {
    switch (level.target) {
        case Target::SCORE: return "Reach " + std::to_string(level.star1) + " points";
        case Target::BLOCKS: return blocks == 1 ? "Clear the block" : "Clear all " + std::to_string(blocks) + " blocks";
        case Target::COLLECT: return "Collect " + SlotsText(level, counts);
        case Target::INGREDIENT: return "Bring " + SlotsText(level, counts) + " down to the bottom";
    }
    // Reached only when target holds none of the four values above.
    return "";
}

std::string OutOf(int32_t done, int32_t of) { return std::to_string(std::max(done, 0)) + " of " + std::to_string(of); }

}  // namespace

std::string GoalText(const LevelManager& level) {
    const std::string goal = GoalWords(level, level.ingrCountTarget, CountBlockLayers(level));
    const bool time = level.limitType == LIMIT::TIME;
    const int32_t limit = level.Limit;
    return goal + " in " + std::to_string(limit) + (time ? (limit == 1 ? " second" : " seconds") : (limit == 1 ? " move" : " moves"));
}

std::string GoalAimText(const LevelManager& level) {
    return GoalWords(level, level.goalCountsAtStart, level.blockLayersAtStart);
}

std::string GoalProgressText(const LevelManager& level) {
    switch (level.target) {
        case Target::SCORE: return ScoreProgressText(level);
        case Target::BLOCKS:
            // 12 layers at the start and 7 left give "5 of 12"; more left than at the start shows
            // as 0 through OutOf.
            return OutOf(level.blockLayersAtStart - level.targetBlocks, level.blockLayersAtStart) + " blocks cleared";
        case Target::COLLECT:
        case Target::INGREDIENT: break;
    }
    std::string slots[2];
    for (size_t i = 0; i < 2; ++i) {
        const int32_t of = level.goalCountsAtStart[i];
        if (of <= 0) continue;
        const Noun noun = SlotNoun(level, i);
        // What remains is floored at 0 before subtracting, so overshooting cannot report more than
        // the total: 18 wanted and -2 left reads "18 of 18". The noun follows the total, hence "0
        // of 1 acorn".
        slots[i] = OutOf(of - std::max(level.ingrCountTarget[i], 0), of) + " " + (of == 1 ? noun.one : noun.many);
    }
    return Join(slots[0], slots[1]);
}

std::string ScoreProgressText(const LevelManager& level) {
    // A score exactly on the mark still takes the "480 of 480 points" form.
    const int32_t score = LevelManager::Score;
    // Past the mark, "of" would read as a share of less than it.
    return score > level.star1 ? std::to_string(score) + " points, " + std::to_string(level.star1) + " needed"
                               : OutOf(score, level.star1) + " points";
}

}  // namespace tessera
