// The lesson's hand: where each slide starts, which way it goes and how fast.
#include "items/item.h"
#include "level/ai.h"
#include "level/tutorial_harness.h"
#include "platform/game_object.h"

namespace tessera::testing {
namespace {

using HandTest = TutorialHarness;

TEST_F(HandTest, SlidesFromThePieceToMoveTheWayTheMoveGoesOneUnitASecond) {
    Build(ItemsLevelText({"10 10 10 10", "10 10 10 10", "10 10 10 10", "10 10 10 10"}));
    StartLevel(1, {"0 0 1 2",
                   "1 2 0 3",
                   "2 3 2 1",
                   "3 1 3 0"});
    for (int i = 0; i < 120 && !OverlayShown(); ++i) Frames(1);
    ASSERT_TRUE(OverlayShown());
    const Vec3 tip = AI::THIS->tipItem->transform().position();
    const Vec3 direction = AI::THIS->vDirection;
    EXPECT_EQ(direction, (Vec3{0, 1, 0}));  // the 0 below the top row moves up
    const Transform& hand = GameObject::Find("Level/TutorialOverlay/Hand")->transform();
    const Vec3 start = tip + Vec3{0.5f, -1, 0};
    EXPECT_NEAR(hand.position().x, start.x, 1e-4);
    EXPECT_NEAR(hand.position().y, start.y, 1e-4);

    RunFor(0.5);
    EXPECT_NEAR(hand.position().x, start.x, 1e-4);
    EXPECT_NEAR(hand.position().y, start.y + 0.5f, 0.05f);
    EXPECT_EQ(hand.position().z, 0);

    // After a second the slide begins again from the piece.
    RunFor(0.55);
    EXPECT_NEAR(hand.position().y, start.y, 0.1f);
}

}  // namespace
}  // namespace tessera::testing
