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

TEST_F(LevelInput, AClickOffTheBoardLetsTheChosenPieceGo) {
    const Vec2 piece = OnScreen(PieceAt(2, 1));
    auto click = [this](Vec2 at) {
        Queue(InputEvent::Type::PointerDown, at);
        Queue(InputEvent::Type::PointerUp, at);
        game.Wait(0.1);
    };
    click(piece);
    EXPECT_EQ(Ask({"window", "PieceSelected"}), "open");
    click({piece.x, 5});  // below the board, on no piece
    EXPECT_EQ(Ask({"window", "PieceSelected"}), "closed");
    // A press let go off its piece is a drag, never a click that would choose the piece.
    Queue(InputEvent::Type::PointerDown, piece);
    game.Wait(0.05);
    Queue(InputEvent::Type::PointerUp, {piece.x, 5});
    game.Wait(0.1);
    EXPECT_EQ(Ask({"window", "PieceSelected"}), "closed");
}

}  // namespace
}  // namespace tessera::testing
