// Layers on cells: how the level file stacks them and what hits do to them.
#include <cmath>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace tessera {
namespace {

using testing::BoardTest;
using testing::LevelText;

// Adds views of a built board that compare easily with a list, so a failure prints a whole stack
// or row at once. Both helpers read the live board, so Build has to come first.
class ObstaclesTest : public BoardTest {
protected:
    // Keeps the order of the cell's layer list, bottom first, so the last name is the layer a hit
    // would take next.
    std::vector<std::string> LayerSprites(int col, int row) {
        std::vector<std::string> sprites;
        for (const Ref<GameObject>& layer : Cell(col, row).block) sprites.push_back(SpriteOf(*layer));
        return sprites;
    }
    std::vector<SquareTypes> RowTypes(int row) {
        std::vector<SquareTypes> types;
        for (int col = 0; col < level->maxCols; ++col) types.push_back(Cell(col, row).type);
        return types;
    }
};

TEST_F(ObstaclesTest, LevelFileRecordsBecomeLayerStacks) {
    const struct {
        const char* token;
        std::vector<std::string> layers;  // bottom first
        SquareTypes type;
    } cases[] = {
        {"10", {}, SquareTypes::EMPTY},
        {"20", {"block"}, SquareTypes::BLOCK},
        {"50", {"block", "block_double"}, SquareTypes::BLOCK},
        {"13", {"wire"}, SquareTypes::WIREBLOCK},
        {"24", {"block", "solid_block"}, SquareTypes::SOLIDBLOCK},
        {"56", {"block", "block_double", "undestroyable"}, SquareTypes::UNDESTROYABLE},
        {"17", {"thriving"}, SquareTypes::THRIVING},
        {"21", {"block"}, SquareTypes::BLOCK},  // obstacle digit 1 is no obstacle
        {"34", {}, SquareTypes::EMPTY},         // block digits 3, 4, 6-9 make a plain cell and
        {"73", {}, SquareTypes::EMPTY},         // their obstacle digit is not read
        {"04", {}, SquareTypes::NONE},          // a hole takes no obstacle
    };
    // Two rows of six: a board is at most nine cells wide.
    constexpr int kWidth = 6;
    std::vector<std::string> rows(2);
    // Fills the rows six tokens at a time, with a space before all but the first. Case 7, token
    // 21, lands in column 1 of row 1, and the loop after Build finds it again with the same
    // division and remainder.
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string& row = rows[i / kWidth];
        row += std::string(row.empty() ? "" : " ") + cases[i].token;
    }
    Build(LevelText(rows));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(LayerSprites(i % kWidth, i / kWidth), cases[i].layers) << cases[i].token;
        // The type follows the top layer: 24 is SOLIDBLOCK although a block lies beneath, while a
        // double block on its own is still BLOCK.
        EXPECT_EQ(Cell(i % kWidth, i / kWidth).type, cases[i].type) << cases[i].token;
    }
}

TEST_F(ObstaclesTest, LayersStandWhereTheyDrawInFrontOfCellAndPiece) {
    Build(LevelText({"50 23 16"}));
    const auto& doubleBlock = Cell(0, 0).block;
    EXPECT_EQ(doubleBlock[0]->transform().localPosition, Vec3(0, 0, -0.01f));
    EXPECT_EQ(doubleBlock[0]->GetComponent<SpriteRenderer>()->sortingOrder, 0);
    EXPECT_EQ(doubleBlock[1]->GetComponent<SpriteRenderer>()->sortingOrder, 1);
    // The wire on 23 is the second layer of its cell, yet it sorts at 3 and not at 1: block layers
    // use 0 and 1 by position, obstacles have an order of their own.
    const auto& wire = *Cell(1, 0).block.back();
    EXPECT_EQ(wire.transform().localPosition, Vec3(0, 0, -0.5f));
    EXPECT_EQ(wire.GetComponent<SpriteRenderer>()->sortingOrder, 3);
    EXPECT_EQ(wire.parent(), &Cell(1, 0).gameObject());
    EXPECT_EQ(Cell(2, 0).block.back()->transform().localPosition, Vec3(0, 0, -0.5f));
}

TEST_F(ObstaclesTest, BlockCountIsOnePerBlockAndTwoPerDoubleBlockWhateverCoversThem) {
    Build(LevelText({"20 50 24 53", "10 56 00 27"}));
    // The first row gives 1 + 2 + 1 + 2 and the second 0 + 2 + 0 + 1, together 9. The loop below
    // counts the layer objects by name, so the level's counter is checked against what actually
    // stands on the board.
    EXPECT_EQ(level->TargetBlocks(), 9);
    int layers = 0;
    for (const Ref<Square>& cell : level->squaresArray)
        for (const Ref<GameObject>& layer : cell->block) layers += layer->name == "Block(Clone)";
    EXPECT_EQ(layers, 9);
}

TEST_F(ObstaclesTest, HitsRemoveOneLayerAndPayForIt) {
    using T = SquareTypes;
    // A hit takes the cell's own top layer and also chips solid and thriving neighbours, but not
    // when the cell hit is itself solid or undestroyable. In "14 20 24" the middle hit pays 100
    // for its block and 100 for each solid block beside it; the right cell falls back to BLOCK, so
    // one block layer is left.
    const struct {
        const char* name;
        std::string row;
        int hitCol;
        int hits;
        std::vector<T> typesAfter;
        int score, blocksLeft;
        bool thrivingHit;
    } cases[] = {
        // clang-format off
        {"wire over a block: the wire goes first, paid as wire", "23", 0, 1, {T::BLOCK}, 100, 1, false},
        {"wire over a block, second hit: the block layer goes", "23", 0, 2, {T::EMPTY}, 200, 0, false},
        {"double block: one layer per hit", "50", 0, 1, {T::BLOCK}, 100, 1, false},
        {"double block, second hit", "50", 0, 2, {T::EMPTY}, 200, 0, false},
        {"a hit between two solid blocks chips both", "14 10 14", 1, 1,
         {T::EMPTY, T::EMPTY, T::EMPTY}, 200, 0, false},
        {"... and takes the cell's own layer too", "14 20 24", 1, 1,
         {T::EMPTY, T::EMPTY, T::BLOCK}, 300, 1, false},
        {"undestroyable: untouched, its solid neighbour too", "16 14", 0, 1,
         {T::UNDESTROYABLE, T::SOLIDBLOCK}, 0, 0, false},
        {"a sweep over a solid block: removed, not passed on", "14 14", 0, 1,
         {T::EMPTY, T::SOLIDBLOCK}, 100, 0, false},
        {"thriving block: paid and marked for the cascade", "17 10", 1, 1, {T::EMPTY, T::EMPTY}, 100, 0,
         true},
        {"a plain cell without layers pays nothing", "10 13", 0, 1, {T::EMPTY, T::WIREBLOCK}, 0, 0, false},
        // clang-format on
    };
    for (const auto& c : cases) {
        // Iterates over a copy of the child list, so that destroying a child cannot disturb the
        // loop. The frame run afterwards gives the old cells time to go before the next board is
        // built.
        for (GameObject* child : std::vector<GameObject*>(field->children())) GameObject::Destroy(child);
        Frames(1);
        // The score is static and would otherwise carry over from one case to the next.
        LevelManager::Score = 0;
        level->thrivingBlockDestroyed = false;
        Build(LevelText({c.row}));
        for (int i = 0; i < c.hits; ++i) Cell(c.hitCol, 0).DestroyBlock();
        EXPECT_EQ(RowTypes(0), c.typesAfter) << c.name;
        EXPECT_EQ(LevelManager::Score, c.score) << c.name;
        EXPECT_EQ(level->TargetBlocks(), c.blocksLeft) << c.name;
        EXPECT_EQ(level->thrivingBlockDestroyed, c.thrivingHit) << c.name;
    }
}

TEST_F(ObstaclesTest, RemovedLayersLeaveTheCellAtOnceAndTheSceneAfterOneAndAHalfSeconds) {
    Build(LevelText({"20 13"}));
    // References are taken before the hits because the cell drops the layer at once. They later
    // turn false when the object itself is gone.
    Ref<GameObject> block = Cell(0, 0).block.back();
    Ref<GameObject> wire = Cell(1, 0).block.back();
    Cell(0, 0).DestroyBlock();
    Cell(1, 0).DestroyBlock();
    EXPECT_TRUE(Cell(0, 0).block.empty());
    EXPECT_TRUE(Cell(1, 0).block.empty());
    EXPECT_FALSE(block->GetComponent<SpriteRenderer>()->enabled()) << "a block layer vanishes at once";
    EXPECT_TRUE(wire->GetComponent<SpriteRenderer>()->enabled()) << "an obstacle flies off";
    EXPECT_EQ(wire->GetComponent<SpriteRenderer>()->sortingOrder, 4);
    EXPECT_EQ(block->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_TRUE(wire->GetComponent<Animation>()->IsPlaying("BrickRotate"));
    const auto* body = wire->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    const float startY = wire->transform().position().y;
    // A frame lasts 1/60 s and a fixed step 0.02 s, so two frames, about 0.033 s, contain exactly
    // one step.
    Frames(2);  // the first fixed step
    // Tossed upwards by 100-149 units of force for one fixed step, sideways by at most 199.
    EXPECT_GT(body->velocity.y, 100 * 0.02f + Physics2D::gravity.y * 0.02f - 1e-3f);
    // At most 149 * 0.02 = 2.98 upwards; the lower bound also allows for one step of gravity and a
    // little rounding.
    EXPECT_LT(body->velocity.y, 149 * 0.02f);
    EXPECT_LE(std::abs(body->velocity.x), 199 * 0.02f);
    EXPECT_GT(wire->transform().position().y, startY);
    // Together with the two frames above this makes 89, one short of the 90 that fill 1.5 s.
    Frames(87);  // 89/60 s: still lingering
    EXPECT_TRUE(block);
    EXPECT_TRUE(wire);
    Frames(1);  // 1.5 s
    EXPECT_FALSE(block);
    EXPECT_FALSE(wire);
}

TEST_F(ObstaclesTest, FlyingLayersSoundThroughTheSoundBankWhenThereIsOne) {
    Build(LevelText({"20 13 14 14"}));
    // This cell is solid itself, so the hit is not passed on and the solid block in column 3 is
    // still there for the last hit.
    Cell(2, 0).DestroyBlock();  // no sound bank yet: silently skipped
    engine.clips().Add(AudioClip{"block_destroy", 44100, std::vector<float>(100)});
    GameObject::Create("SoundBase")->AddComponent<AudioSource>();
    // The cast relies on the test engine running with the silent device, which records the clips
    // it is asked to play.
    auto& device = static_cast<SilentAudioDevice&>(engine.audio());
    Cell(0, 0).DestroyBlock();
    EXPECT_TRUE(device.played().empty()) << "a block layer goes quietly";
    // The wire is still in place, as a hit on the neighbouring block does not touch wire. Two
    // flying layers, this wire and the solid block, account for the two sounds.
    Cell(1, 0).DestroyBlock();
    Cell(3, 0).DestroyBlock();
    ASSERT_EQ(device.played().size(), 2u);
    EXPECT_EQ(device.played()[0].clip, "block_destroy");
}

TEST_F(ObstaclesTest, ThrivingGrowthPutsANewLayerOnAPlainCell) {
    Build(LevelText({"10 20"}));
    level->CreateObstacles(0, 0, &Cell(0, 0).gameObject(), SquareTypes::THRIVING);
    // Growth on a cell that already has a block stacks on top of it and takes over the type. The
    // hit at the end removes just the thriving layer, so the type returns to BLOCK.
    level->CreateObstacles(1, 0, &Cell(1, 0).gameObject(), SquareTypes::THRIVING);
    EXPECT_EQ(LayerSprites(0, 0), (std::vector<std::string>{"thriving"}));
    EXPECT_EQ(LayerSprites(1, 0), (std::vector<std::string>{"block", "thriving"}));
    EXPECT_EQ(RowTypes(0), (std::vector<SquareTypes>{SquareTypes::THRIVING, SquareTypes::THRIVING}));
    EXPECT_EQ(LevelManager::Score, 0);
    Cell(1, 0).DestroyBlock();
    EXPECT_EQ(Cell(1, 0).type, SquareTypes::BLOCK);
}

}  // namespace
}  // namespace tessera
