// Presses and releases on pieces as the player's hand brings them, however quickly.
#include <gtest/gtest.h>

#include "board/square.h"
#include "game_fixture.h"
#include "items/item.h"
#include "platform/camera.h"
#include "platform/input.h"

namespace tessera::testing {
namespace {

class LevelInput : public GameTest {
protected:
    void SetUp() override {
        UseLevels("merged");
        Start();
        Open(1);
        ASSERT_EQ(game.Board({{"1", "2", "3", "4", "5"},
                              {"4", "5", "1", "2", "3"},
                              {"2", "3", "4", "5", "0"},
                              {"5", "0", "1", "3", "4"},
                              {"3", "4", "1", "0", "2"}}),
                  "");
    }
    Item* PieceAt(int col, int row) { return level().GetSquare(col, row)->item.get(); }
    Vec2 OnScreen(const Item* piece) { return Camera::main()->WorldToScreenPoint(piece->transform().position()).xy(); }
    void Queue(InputEvent::Type type, Vec2 at) { game.engine().input().Queue({type, at}); }
};

TEST_F(LevelInput, ATapWithinOneFrameLeavesNothingDraggedAndTheNextMoveSwapsNothing) {
    // The 1 at (2, 1) would join the two 1s below it, if the hovering pointer could drag it there.
    Item* tapped = PieceAt(2, 1);
    const Vec2 below = OnScreen(PieceAt(2, 2));
    Queue(InputEvent::Type::PointerDown, OnScreen(tapped));
    Queue(InputEvent::Type::PointerUp, OnScreen(tapped));
    game.Wait(0.05);
    EXPECT_FALSE(tapped->dragThis) << "the tap left the piece dragging";
    Queue(InputEvent::Type::PointerMove, below);
    game.Wait(0.1);
    ASSERT_EQ(game.Settle(), "");
    EXPECT_EQ(Ask({"moves"}), "0") << "a hovering pointer swapped the tapped piece";
}

}  // namespace
}  // namespace tessera::testing
