// The field of a level: cells where the grid says, the chequer, and the outline around the
// playable area.
#include <cmath>
#include <string>
#include <vector>

#include "board/board_fixture.h"

namespace tessera {
namespace {

using testing::BoardTest;
using testing::LevelText;

// One drawn outline piece reduced to what the tests compare; the offset is local to the cell that
// owns the piece.
struct Piece {
    std::string sprite;
    float rotation;
    Vec2 offset;
};

// GoogleTest finds this operator through the namespace of Piece and uses it to print both lists
// when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Piece& p) {
    return out << p.sprite << " rot " << p.rotation << " at (" << p.offset.x << ", " << p.offset.y << ")";
}

// Floats are compared within 0.0001. Rotations are not wrapped, so 0 and 360 degrees count as
// different.
bool operator==(const Piece& a, const Piece& b) {
    auto near = [](float x, float y) { return std::abs(x - y) < 1e-4f; };
    return a.sprite == b.sprite && near(a.rotation, b.rotation) && near(a.offset.x, b.offset.x) &&
           near(a.offset.y, b.offset.y);
}

class FieldTest : public BoardTest {
protected:
    // Pieces come in child order and repeats are kept, so a comparison with this list also checks
    // how many pieces were drawn and in which order.
    std::vector<Piece> OutlineOf(int col, int row) {
        std::vector<Piece> pieces;
        for (GameObject* child : Cell(col, row).gameObject().children())
            if (child->name == "outline")
                pieces.push_back({SpriteOf(*child), child->transform().localRotation,
                                  child->transform().localPosition.xy()});
        return pieces;
    }
};

TEST_F(FieldTest, CellsStandOnTheGridFromTheFirstCellPosition) {
    level->firstSquarePosition = {1, 2};
    Build(LevelText({"10 10 10", "10 00 10"}));
    ASSERT_EQ(level->squaresArray.size(), 6u);
    EXPECT_EQ(field->childCount(), 6);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            Square& cell = Cell(col, row);
            // Cells are stored row by row: with three columns, cell (2, 1) is entry 5. It stands
            // at x = 1 + 1.64 and y = 2 - 0.82, as rows go downwards.
            EXPECT_EQ(level->squaresArray[size_t(row * 3 + col)].get(), &cell);
            EXPECT_EQ(cell.gameObject().parent(), field);
            const Vec3 at = cell.transform().localPosition;
            EXPECT_NEAR(at.x, 1 + 0.82f * float(col), 1e-5f);
            EXPECT_NEAR(at.y, 2 - 0.82f * float(row), 1e-5f);
        }
    // A hole is a cell too, with its background hidden.
    EXPECT_EQ(Cell(1, 1).type, SquareTypes::NONE);
    EXPECT_FALSE(Cell(1, 1).gameObject().GetComponent<SpriteRenderer>()->enabled());
    EXPECT_TRUE(Cell(0, 1).gameObject().GetComponent<SpriteRenderer>()->enabled());
}

TEST_F(FieldTest, ChequerStartsWithTheSecondSpriteOnEvenWidthsOnly) {
    for (int width : {3, 4}) {
        std::vector<std::string> rows(3);
        for (auto& row : rows)
            for (int col = 0; col < width; ++col) row += col ? " 10" : "10";
        // Replacing one character turns the leading "10" of the middle row into "00", which makes
        // cell (0, 1) the hole.
        rows[1][0] = '0';  // a hole still takes its turn in the pattern
        Build(LevelText(rows));
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < width; ++col) {
                // At width 4 the corner (0, 0) has an even sum and gets cell_2; at width 3 the
                // same corner gets cell_1. The rule depends on the width alone, not on the number
                // of rows.
                const bool second = width % 2 ? (col + row) % 2 == 1 : (col + row) % 2 == 0;
                EXPECT_EQ(SpriteOf(Cell(col, row).gameObject()), second ? "cell_2" : "cell_1")
                    << "width " << width << " cell (" << col << ", " << row << ")";
            }
    }
}

TEST_F(FieldTest, OutlineFollowsTheBoardEdgeAndTheEdgesOfHoles) {
    const Piece outerBottomRight{"outline_outer", 0, {0.015f, -0.015f}};
    const std::vector<std::string> full{"10 10 10", "10 10 10", "10 10 10"};
    // Each case names one cell of a small board and the full list of pieces expected on it. A
    // corner shared by two sides appears twice, once for each side that draws it, so the repeated
    // entries are intended.
    const struct {
        const char* name;
        std::vector<std::string> rows;
        int col, row;
        std::vector<Piece> expected;
    } cases[] = {
        // clang-format off
        {"one-cell board: every side ends as the bottom-right corner", {"10"}, 0, 0,
         {outerBottomRight, outerBottomRight, outerBottomRight, outerBottomRight}},
        {"top edge: one straight piece above", full, 1, 0,
         {{"outline_straight", 270, {0, 0.425f}}}},
        {"board corner: drawn from both sides as the outer corner", full, 0, 0,
         {{"outline_outer", 180, {-0.015f, 0.015f}}, {"outline_outer", 180, {-0.015f, 0.015f}}}},
        {"filled inner cell among filled cells: no outline", full, 1, 1, {}},
        {"hole in the top-left corner: the inner corner, from the left and from the top",
         {"00 10 10", "10 10 10", "10 10 10"}, 0, 0,
         {{"outline_inner", 180, {0, 0}}, {"outline_inner", 180, {0, 0}}}},
        {"hole between filled cells: inner corners only",
         {"10 10 10", "10 00 10", "10 00 10"}, 1, 1,
         {{"outline_inner", 0, {0, 0}}, {"outline_inner", 270, {0, 0}}}},
        {"hole on the bottom edge without a corner pair: straight pieces beside it",
         {"10 10 10", "10 00 10", "10 00 10"}, 1, 2,
         {{"outline_straight", 0, {-0.395f, 0}}, {"outline_straight", 0, {0.395f, 0}}}},
        {"hole under a filled cell only: one straight piece along its top",
         {"10 10 10", "00 00 00", "00 00 00"}, 1, 1,
         {{"outline_straight", 90, {0, 0.395f}}}},
        {"filled inner cell surrounded by holes: four outer corners",
         {"00 00 00", "00 10 00", "00 00 00"}, 1, 1,
         {{"outline_outer", 180, {-0.015f, 0.015f}}, {"outline_outer", 90, {0.015f, 0.015f}},
          {"outline_outer", 270, {-0.015f, -0.015f}}, {"outline_outer", 0, {0.015f, -0.015f}}}},
        // clang-format on
    };
    for (const auto& c : cases) {
        // The loop walks a copy of the child list, because destroying children may change the list
        // it would otherwise be walking. The frame that follows comes before the next board is
        // built on the same field.
        for (GameObject* child : std::vector<GameObject*>(field->children())) GameObject::Destroy(child);
        Frames(1);
        Build(LevelText(c.rows));
        level->GenerateOutline();
        EXPECT_EQ(OutlineOf(c.col, c.row), c.expected) << c.name;
    }
}

TEST_F(FieldTest, OutlinePiecesSitAboveTheCellsOnTheirSortingOrder) {
    Build(LevelText({"10"}));
    level->GenerateOutline();
    // A single cell has the edge on all four sides, so the four corner pieces from the first case
    // above are the ones checked.
    for (GameObject* child : Cell(0, 0).gameObject().children())
        EXPECT_EQ(child->GetComponent<SpriteRenderer>()->sortingOrder, 1);
}

TEST_F(FieldTest, FieldSlidesInFromTheRightAndStartsPlayAtOneSecond) {
    for (const int mode : {0, 2}) {
        for (GameObject* child : std::vector<GameObject*>(field->children())) GameObject::Destroy(child);
        Frames(1);
        int started = 0;
        // The callback refers to this pass's counter, so it is set anew for each mode, before the
        // field becomes active.
        field->GetComponent<GameFieldAnim>()->startPlay = [&started] { ++started; };
        field->SetActive(false);  // built out of sight, as the level start does
        Build(LevelText({"10 10 10 10", "10 10 10 10", "10 10 10 10"}, mode, "1/0"));
        // Four columns give about -1.311 and three rows about 1.091, or 1.391 in mode 2. The field
        // starts 15 units to the right, at about 13.689.
        const float restX = -4 / 3.05f;
        const float restY = 3 / 2.75f + (mode == 2 ? 0.3f : 0.0f);  // ingredient levels sit higher
        // Reads the transform on every call, so each check sees the position after the frames just
        // run.
        auto at = [&] { return field->transform().localPosition; };
        EXPECT_NEAR(at().x, restX + 15, 1e-4f) << mode;
        EXPECT_NEAR(at().y, restY, 1e-4f) << mode;
        field->SetActive(true);
        // Frames are counted at 60 a second from activation: 42 make 0.7 s, 6 more make 0.8 s, 11
        // more make 59 frames, and the next one completes the second.
        Frames(42);  // 0.7 s: the overshoot to the left
        EXPECT_NEAR(at().x, restX - 0.2f, 1e-3f) << mode;
        Frames(6);  // 0.8 s: settled
        EXPECT_NEAR(at().x, restX, 1e-3f) << mode;
        EXPECT_NEAR(at().y, restY, 1e-4f) << mode;
        Frames(11);
        EXPECT_EQ(started, 0) << "59 frames: not yet";
        Frames(1);
        EXPECT_EQ(started, 1) << "the end event at 1.0 s";
        // Another full second passes, so an animation that started over would raise the counter to
        // 2.
        Frames(60);
        EXPECT_EQ(started, 1) << "once";
    }
}

}  // namespace
}  // namespace tessera
