// A piece's model: the pictures it is given and its idle breathing.
#include "items/item.h"

#include <algorithm>
#include <string>

#include "items/board_harness.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/time.h"

namespace tessera::testing {
namespace {

using ItemTest = BoardHarness;

std::string NameOf(const Sprite* sprite) { return sprite ? sprite->name : "(none)"; }

TEST_F(ItemTest, EveryPieceHasThePictureOfEachKindAndColour) {
    Start({"1 2", "3 4"});
    for (Item* piece : {PieceAt(0, 0), PieceAt(1, 1)}) {
        ASSERT_EQ(piece->items.size(), 6u);
        for (int c = 0; c < 6; ++c) {
            const std::string base = "item_" + std::to_string(c);
            EXPECT_EQ(NameOf(piece->items[size_t(c)]), base);
            EXPECT_EQ(NameOf(piece->stripedItems[size_t(c)].horizontal), base + "_striped_h");
            EXPECT_EQ(NameOf(piece->stripedItems[size_t(c)].vertical), base + "_striped_v");
            EXPECT_EQ(NameOf(piece->packageItems[size_t(c)]), base + "_package");
        }
        EXPECT_EQ(NameOf(piece->bombItems.at(0)), "bomb");
        EXPECT_EQ(NameOf(piece->ingredientItems.at(0)), "ingredient_1");
        EXPECT_EQ(NameOf(piece->ingredientItems.at(1)), "ingredient_2");
    }
}

TEST_F(ItemTest, AnAppearedPieceBreathesWithTheFixedStepsAndHoldsStillWhenTimeStops) {
    Start({"1 2 3"});
    const Transform& piece = PieceAt(1, 0)->transform();
    const float sum = piece.localScale.x + piece.localScale.y;
    float lowest = piece.localScale.x, highest = piece.localScale.x;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Frames(1);
        lowest = std::min(lowest, piece.localScale.x);
        highest = std::max(highest, piece.localScale.x);
        // x and y trade the same steps, so their sum stays where it began
        EXPECT_NEAR(piece.localScale.x + piece.localScale.y, sum, 1e-3f);
    }
    EXPECT_LT(highest - lowest, 0.06f);
    EXPECT_GT(highest - lowest, 0.04f);  // down to 0.05 below where it began, and back
    Time::SetTimeScale(0);
    const Vec3 held = piece.localScale;
    Frames(30);
    EXPECT_EQ(piece.localScale, held);
}

// Pieces wait outside the update pass while they have nothing to do there; one whose kind is set
// apart from its mirror is attended to and turns back into the mirrored kind.
TEST_F(ItemTest, APieceAtRestWhoseKindIsSetApartTurnsBackIntoItsMirroredKind) {
    Start({"1 3h 2", "2 1 3"});
    RunFor(1.0);
    Item* striped = PieceAt(1, 0);
    ASSERT_EQ(striped->currentType, ItemsTypes::HORIZONTAL_STRIPPED);
    striped->currentType = ItemsTypes::NONE;
    striped->Attend();
    RunFor(1.0);
    EXPECT_EQ(striped->currentType, ItemsTypes::HORIZONTAL_STRIPPED);
    EXPECT_EQ(striped->debugType, ItemsTypes::HORIZONTAL_STRIPPED);
}

}  // namespace
}  // namespace tessera::testing
