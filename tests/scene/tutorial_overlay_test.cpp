// Level 1's lesson bubble on screens of every shape: inside the view, clear of the two pieces it
// speaks of, and with its tail between the bubble and them.
#include "scene/tutorial_overlay.h"

#include <gtest/gtest.h>

#include <string>

#include "items/item.h"
#include "level/ai.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/widget.h"
#include "tools/scenario_game.h"

namespace tessera {
namespace {

struct Box {
    Vec2 min, max;
    // Points on the edge count as inside, so a piece centred exactly on the bubble's border fails
    // the test.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

Box ScreenBoxOf(const GameObject& widget) {
    const WidgetPlacement at = *PlacementOf(widget);
    // The frame may flip an axis, so the two transformed corners are sorted into a minimum and a
    // maximum below.
    const Vec2 a = at.frame.Apply(at.rect.min), b = at.frame.Apply(at.rect.min + at.rect.size);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

TEST(LessonBubble, StandsInSightClearOfTheMoveItPointsAt) {
    const struct {
        int width, height;
    } shapes[] = {{720, 1280}, {1080, 2340}, {1080, 2520}, {1536, 2048}, {1920, 1080}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        ScenarioGame game(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
        // A fixed seed, set before the game starts, keeps the board and its suggested move the
        // same from run to run.
        game.Seed(3);
        ASSERT_EQ(game.Start(), "");
        ASSERT_EQ(game.Open(1), "");
        game.Wait(2);
        const GameObject* cloud = GameObject::Find("Level/TutorialOverlay/LessonBubble/Cloud");
        const GameObject* tail = GameObject::Find("Level/TutorialOverlay/LessonBubble/Tail");
        ASSERT_TRUE(cloud && tail && cloud->activeInHierarchy());
        const Item* tip = AI::THIS->tipItem.get();
        ASSERT_TRUE(tip);
        const Camera& camera = *Camera::main();
        const Vec2 piece = camera.WorldToScreenPoint(tip->transform().position()).xy();
        // The tip item's position plus its move direction gives the other end of the move, so both
        // ends are checked against the bubble.
        const Vec2 target = camera.WorldToScreenPoint(tip->transform().position() + AI::THIS->vDirection).xy();

        const Box bubble = ScreenBoxOf(*cloud);
        EXPECT_GE(bubble.min.x, 0);
        EXPECT_GE(bubble.min.y, 0);
        EXPECT_LE(bubble.max.x, float(shape.width));
        EXPECT_LE(bubble.max.y, float(shape.height));
        EXPECT_FALSE(bubble.Contains(piece));
        EXPECT_FALSE(bubble.Contains(target));
        // The tail's point lies between the bubble and the move, within the move's width.
        const Box pointer = ScreenBoxOf(*tail);
        // The tail's point is its edge on the piece's side. For a bubble from y 600 to 800 and a
        // piece at 400, that is the tail's lower edge, which must be at 601 or less; for a piece
        // above, its upper edge must be at 799 or more.
        const float tipY = piece.y < bubble.min.y ? pointer.min.y : pointer.max.y;
        EXPECT_TRUE(piece.y < bubble.min.y ? tipY <= bubble.min.y + 1 : tipY >= bubble.max.y - 1);
        // The length of one world unit in pixels: subtracting two projected points cancels the
        // camera's offset.
        const float cell = std::abs(camera.WorldToScreenPoint({1, 0, 0}).x - camera.WorldToScreenPoint({0, 0, 0}).x);
        const float middle = (pointer.min.x + pointer.max.x) / 2;
        EXPECT_NEAR(middle, (piece.x + target.x) / 2, cell) << "the tail points away from the move";
    }
}

}  // namespace
}  // namespace tessera
