// The scenario game's hands on the board: what `board` leaves behind.
#include "tools/scenario_game.h"

#include <gtest/gtest.h>

#include <sstream>

#include "level/level_manager.h"
#include "board/square.h"
#include "items/item.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace tessera {
namespace {

// One inner vector per line, split at whitespace: "4 5 1h 2 3" gives five tokens. The row is added
// before any token is read, so a blank line still counts as an empty row.
std::vector<std::vector<std::string>> Rows(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        rows.emplace_back();
        for (std::string token; in >> token;) rows.back().push_back(token);
    }
    return rows;
}

// Puts the same five by five board before every test. The commands answer with an error text,
// empty on success, so each step is compared with ""; a failed ASSERT in SetUp keeps the test body
// from running on a half-prepared game.
class BoardCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(game.Levels(std::string(TESSERA_TEST_DATA) + "/scenarios/levels/merged"), "");
        ASSERT_EQ(game.Start(), "");
        ASSERT_EQ(game.Open(1), "");
        // Column 2 reads 3, 1h, 4, 1, 1 from the top, with rows and columns counted from 0.
        // Swapping the 1h at row 1 with the 4 below it lines up three 1s in rows 2 to 4.
        ASSERT_EQ(game.Board(Rows({"1 2 3 4 5", "4 5 1h 2 3", "2 3 4 5 0", "5 0 1 3 4", "3 4 1 0 2"})), "");
    }
    ScenarioGame game{TESSERA_SOURCE_ASSETS};
};

TEST_F(BoardCommand, PlacesEveryPieceAsItStandsInPlay) {
    const LevelManager& level = *LevelManager::THIS;
    for (int row = 0; row < level.maxRows; ++row)
        for (int col = 0; col < level.maxCols; ++col) {
            const Square* cell = level.GetSquare(col, row);
            const Item* piece = cell->item.get();
            ASSERT_NE(piece, nullptr);
            const std::string at = std::to_string(col) + " " + std::to_string(row);
            EXPECT_TRUE(piece->appeared) << at;
            EXPECT_FALSE(piece->falling) << at;
            EXPECT_EQ(piece->anim->currentState(), "idle") << at;
            // Just x and y are compared; a piece may differ from its cell in depth.
            EXPECT_EQ(piece->transform().position().xy(), cell->transform().position().xy()) << at;
        }
}

TEST_F(BoardCommand, ASpecialSwappedAtOnceGoesOffAsOneMadeInPlayWouldAndLeavesNoCopy) {
    ASSERT_EQ(game.Swap(2, 1, "down"), "");  // the striped 1 joins the two 1s below it
    ASSERT_EQ(game.Settle(), "");
    int pieces = 0, held = 0;
    for (GameObject* object : GameObject::FindGameObjectsWithTag("Item")) {
        const Item* piece = object->GetComponent<Item>();
        ++pieces;
        const Square* cell = piece ? piece->square.get() : nullptr;
        // A copy left behind has no cell, or its cell points to another piece, so it raises pieces
        // but not held. With 25 cells, 25 pieces and 25 held rule out both a copy and a gap.
        held += cell && cell->item == piece;
    }
    EXPECT_EQ(pieces, 25);
    EXPECT_EQ(held, pieces) << "every piece on the screen is the piece of its cell";
}

TEST_F(BoardCommand, AFlickQuickerThanAFrameStillSwaps) {
    // Press and move in one frame, as a real window delivers a swipe of a few milliseconds.
    const Camera* camera = Camera::main();
    const Item* striped = LevelManager::THIS->GetSquare(2, 1)->item.get();
    const Item* below = LevelManager::THIS->GetSquare(2, 2)->item.get();
    // The input queue takes screen points, so the pieces' world positions go through the camera
    // first.
    const Vec3 from = camera->WorldToScreenPoint(striped->transform().position());
    const Vec3 to = camera->WorldToScreenPoint(below->transform().position());
    game.engine().input().Queue({InputEvent::Type::PointerDown, from.xy()});
    game.engine().input().Queue({InputEvent::Type::PointerMove, to.xy()});
    game.engine().input().Queue({InputEvent::Type::PointerUp, to.xy()});
    // No time passes between the three events above, so press, move and release are all waiting
    // when the game runs on here.
    game.Wait(0.1);
    ASSERT_EQ(game.Settle(), "");
    std::string error;
    EXPECT_EQ(game.Query({"moves"}, error), "1") << "the flick was lost";
}

// The points the page's tests press at, asked of the game by name: a press and drag between two
// of them swaps as the player's hand would, and a name the screen does not show says so.
TEST_F(BoardCommand, PressPointsAreWhereAPlayerPresses) {
    std::string error;
    const std::optional<Vec2> striped = PressPointOf({"piece", "2", "1"}, error);
    const std::optional<Vec2> below = PressPointOf({"piece", "2", "2"}, error);
    ASSERT_TRUE(striped && below) << error;
    // Unlike the flick above, time passes between the three events, so press, drag and release
    // reach the game one after another.
    game.engine().input().Queue({InputEvent::Type::PointerDown, *striped});
    game.Wait(0.05);
    game.engine().input().Queue({InputEvent::Type::PointerMove, *below});
    game.Wait(0.05);
    game.engine().input().Queue({InputEvent::Type::PointerUp, *below});
    ASSERT_EQ(game.Settle(), "");
    EXPECT_EQ(game.Query({"moves"}, error), "1") << "no swap at the pieces' points";

    const std::optional<Vec2> pause = PressPointOf({"button", "Level/Canvas/Column/Pause"}, error);
    ASSERT_TRUE(pause) << error;
    EXPECT_TRUE(pause->x >= 0 && pause->x <= float(game.engine().screenWidth()) && pause->y >= 0 &&
                pause->y <= float(game.engine().screenHeight()));
    for (const std::vector<std::string>& missing : std::vector<std::vector<std::string>>{
             {"piece", "9", "9"}, {"piece", "40", "1"}, {"button", "Level/Nothing"}, {"marker", "1"}, {"corner"}}) {
        // A message left from the case before would satisfy the check that an error was given.
        error.clear();
        EXPECT_FALSE(PressPointOf(missing, error)) << missing[0];
        EXPECT_FALSE(error.empty()) << missing[0];
    }
}

}  // namespace
}  // namespace tessera
