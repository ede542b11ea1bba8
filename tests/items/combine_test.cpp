// Grouping, shapes and the carrier of the special a group leaves.
#include <algorithm>

#include "board/square.h"
#include "items/board_harness.h"

namespace tessera::testing {
namespace {

using CombineTest = BoardHarness;

// Rows are read top to bottom with one token per cell. The groups must be listed in the order
// GetCombine returns them, because the test pairs them by index.
struct ShapeCase {
    const char* name;
    std::vector<std::string> rows;
    /// Per final group: its listed piece count and the special it leaves.
    std::vector<std::pair<size_t, ItemsTypes>> groups;
};

class CombineShapes : public BoardHarness, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(CombineShapes, LeaveTheirSpecialOnOnePieceOfTheGroup) {
    Start(GetParam().rows);
    const std::vector<ItemList> groups = level->combineManager.GetCombine();
    // Must stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(groups.size(), GetParam().groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].size(), GetParam().groups[i].first) << "group " << i;
        const ItemsTypes want = GetParam().groups[i].second;
        // With a striped want, either direction counts as a carrier, so a shape row need not say
        // which way the stripe runs.
        const auto carriers = std::count_if(groups[i].begin(), groups[i].end(), [&](const Ref<Item>& r) {
            return r->nextType == want || (IsStriped(want) && IsStriped(r->nextType));
        });
        // A group of three must leave no mark at all. Counting carriers would not show that, as
        // one plain piece among marked ones would already satisfy it.
        if (want == ItemsTypes::NONE)
            EXPECT_TRUE(std::all_of(groups[i].begin(), groups[i].end(),
                                    [](const Ref<Item>& r) { return r->nextType == ItemsTypes::NONE; }));
        else
            EXPECT_GE(carriers, 1) << "group " << i;
    }
}

const ItemsTypes kStriped = ItemsTypes::HORIZONTAL_STRIPPED;  // either direction passes

// Sizes count listings, not distinct pieces: the L has five pieces but lists six, as its corner
// belongs to both the column and the row. DoubleMerge has seven pieces and reaches nine listings
// through two corners, 3 + 3 + 3. A piece holds one nextType, so its package and its bomb must sit
// on different pieces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CombineShapes,
    ::testing::Values(
        ShapeCase{"LineOfThree", {"1 1 1 2", "2 3 4 3"}, {{3, ItemsTypes::NONE}}},
        ShapeCase{"LineOfFourHorizontal", {"1 1 1 1 2", "2 3 4 3 4"}, {{4, kStriped}}},
        ShapeCase{"LineOfFourVertical", {"1 2", "1 3", "1 2", "1 3", "4 2"}, {{4, kStriped}}},
        ShapeCase{"LineOfFive", {"1 1 1 1 1", "2 3 4 3 4"}, {{5, ItemsTypes::BOMB}}},
        ShapeCase{"LShape", {"1 2 3", "1 3 2", "1 1 1"}, {{6, ItemsTypes::PACKAGE}}},
        ShapeCase{"TShape", {"1 1 1", "2 1 3", "3 1 2"}, {{6, ItemsTypes::PACKAGE}}},
        ShapeCase{"DoubleMerge", {"1 1 1", "1 2 3", "1 1 1"}, {{6, ItemsTypes::PACKAGE}, {9, ItemsTypes::BOMB}}},
        ShapeCase{"ThreeBombs", {"B B B", "2 3 4"}, {{3, ItemsTypes::NONE}}}),
    [](const auto& shape) { return std::string(shape.param.name); });

TEST_F(CombineTest, SwitchedPieceCarriesWhenTheDraggedOneHasAnotherColour) {
    Start({"1 1 1 1 2",
           "2 3 4 3 4"});
    level->lastDraggedItem = PieceAt(0, 1);   // colour 2: not the group's
    level->lastSwitchedItem = PieceAt(3, 0);  // in the group
    PieceAt(0, 1)->moveDirection = {1, 0};
    // The returned groups are not needed here; the call also writes nextType on the pieces, and
    // that is what is checked.
    level->combineManager.GetCombine();
    EXPECT_EQ(PieceAt(3, 0)->nextType, ItemsTypes::HORIZONTAL_STRIPPED);
    // The rest of the four must stay unmarked, so the group leaves exactly one special.
    for (int col : {0, 1, 2}) EXPECT_EQ(PieceAt(col, 0)->nextType, ItemsTypes::NONE);
}

TEST_F(CombineTest, DraggedPieceInTheGroupCarriesAndItsSwapSetsTheStripe) {
    Start({"1 2",
           "1 3",
           "1 2",
           "1 3"});
    level->lastDraggedItem = PieceAt(0, 2);
    // The run is vertical but the expected stripe is horizontal, so the direction comes from the
    // move and not from the run. The value need not be a full unit.
    PieceAt(0, 2)->moveDirection = {-0.82f, 0};  // a sideways swap
    level->combineManager.GetCombine();
    EXPECT_EQ(PieceAt(0, 2)->nextType, ItemsTypes::HORIZONTAL_STRIPPED);
}

}  // namespace
}  // namespace tessera::testing
