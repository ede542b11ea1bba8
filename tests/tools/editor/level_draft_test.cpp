/*
 * Exercises the editable level behind the editor, mostly by comparing the text it would save with
 * literal text. A small 4 by 3 board is loaded through the game's own loader, changed by painting,
 * resizing or field edits, and then undone and redone, so each step shows up as changed text. The
 * later tests take that text onward: to the check that reports errors and warnings, and to the
 * save function with its two permissions. The save tests work in a temporary folder and read the
 * files back, since a refused save must leave the old file whole.
 */
#include "tools/editor/level_draft.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader =
    "MODE 0\nSIZE 4/3\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 100/200/300\nCOLLECT COUNT 0/0\nCOLLECT ITEMS 0/0\n";
// In the text a cell is two digits, block first and obstacle second: this one is written 00, kWire
// 13 and kBlock 20, while a plain cell is 10.
constexpr SquareBlocks kHole{SquareTypes::NONE, SquareTypes::NONE};
constexpr SquareBlocks kWire{SquareTypes::EMPTY, SquareTypes::WIREBLOCK};
constexpr SquareBlocks kBlock{SquareTypes::BLOCK, SquareTypes::NONE};

// The load is checked with EXPECT_TRUE because gtest's ASSERT macros return without a value, which
// a function returning a draft cannot do.
LevelDraft PlainDraft() {
    LevelSettings settings;
    EXPECT_TRUE(LoadPlayableLevel(settings, std::string(kHeader) + "10 10 10 10\n10 10 10 10\n10 10 10 10\n"));
    return LevelDraft(settings);
}

// Cuts the text just behind the last header line. It skips a fixed length, so both COLLECT ITEMS
// values must be one digit for the cut to land on the first row.
std::string Grid(const LevelDraft& draft) {
    const std::string text = draft.Text();
    return text.substr(text.find("COLLECT ITEMS") + std::string_view("COLLECT ITEMS 0/0\n").size());
}

TEST(LevelDraft, PaintsCellsAndLinesAndUndoesEachAsOneChange) {
    LevelDraft draft = PlainDraft();
    EXPECT_TRUE(draft.Paint(1, 0, kWire));
    EXPECT_FALSE(draft.Paint(1, 0, kWire)) << "the same again changes nothing";
    EXPECT_FALSE(draft.Paint(4, 0, kWire)) << "off the board";
    // Coordinates are column, then row. The line runs from (0,2) to (3,1) and covers (0,2), (1,2),
    // (2,1) and (3,1), which gives the 20s in the two lower rows below.
    EXPECT_TRUE(draft.PaintLine(0, 2, 3, 1, kBlock));  // a drag across, one row up on its way
    EXPECT_TRUE(draft.Clear(1, 0));
    EXPECT_EQ(Grid(draft), "10 10 10 10\n10 10 20 20\n20 20 10 10\n");
    ASSERT_TRUE(draft.Undo());
    EXPECT_EQ(Grid(draft), "10 13 10 10\n10 10 20 20\n20 20 10 10\n");
    // One Undo takes back all four cells of the line, while the wire painted before it stays.
    ASSERT_TRUE(draft.Undo());
    EXPECT_EQ(Grid(draft), "10 13 10 10\n10 10 10 10\n10 10 10 10\n");
    ASSERT_TRUE(draft.Redo());
    EXPECT_EQ(Grid(draft), "10 13 10 10\n10 10 20 20\n20 20 10 10\n");
    ASSERT_TRUE(draft.Undo());
    ASSERT_TRUE(draft.Undo());
    // Only the wire, the line and the clearing were recorded. The two refused paints left no step
    // behind, or this Undo would still find one.
    EXPECT_FALSE(draft.Undo());
    EXPECT_EQ(Grid(draft), "10 10 10 10\n10 10 10 10\n10 10 10 10\n");
    EXPECT_TRUE(draft.Paint(3, 2, kHole));
    EXPECT_FALSE(draft.Redo()) << "a new change drops what was undone";
}

TEST(LevelDraft, ResizesKeepingTheCellsThatStay) {
    LevelDraft draft = PlainDraft();
    ASSERT_TRUE(draft.Paint(0, 0, kWire));
    ASSERT_TRUE(draft.Paint(3, 2, kHole));
    EXPECT_FALSE(draft.Resize(10, 3)) << "wider than the screen holds";
    EXPECT_FALSE(draft.Resize(4, 3)) << "the size it has";
    // Drops the bottom row, with the hole in it, and adds a plain column at the right. The Undo
    // below must bring the hole back, so the cells cut off cannot be lost with the resize.
    ASSERT_TRUE(draft.Resize(5, 2));
    EXPECT_EQ(draft.Text().substr(0, 17), "MODE 0\nSIZE 5/2\nL");
    EXPECT_EQ(Grid(draft), "13 10 10 10 10\n10 10 10 10 10\n");
    ASSERT_TRUE(draft.Undo());
    EXPECT_EQ(Grid(draft), "13 10 10 10\n10 10 10 10\n10 10 10 00\n");
}

TEST(LevelDraft, EditsFieldsButNeverTheBoard) {
    LevelDraft draft = PlainDraft();
    // The edit counts as a change because of the goal fields, but the width set along with them is
    // not taken over: SIZE still reads 4/3.
    EXPECT_TRUE(draft.Edit([](LevelSettings& s) {
        s.target = Target::COLLECT;
        s.ingrCountTarget = {12, 0};
        s.collectItems = {CollectItems::Item2, CollectItems::None};
        s.maxCols = 2;  // not a field edit's to change
    }));
    EXPECT_EQ(draft.Text().substr(0, 16), "MODE 1\nSIZE 4/3\n");
    EXPECT_NE(draft.Text().find("COLLECT COUNT 12/0\nCOLLECT ITEMS 2/0\n"), std::string::npos);
    // An edit that leaves the saved text the same is no change and adds no undo step, so the next
    // Undo reaches the goal edit above.
    EXPECT_FALSE(draft.Edit([](LevelSettings& s) { s.currentLevel = 9; })) << "no file holds the number";
    ASSERT_TRUE(draft.Undo());
    EXPECT_EQ(draft.Text().substr(0, 7), "MODE 0\n");
}

// The findings are the loader's own, with the lines of the text the draft would save.
TEST(LevelDraft, IsCheckedAsTheGameLoadsIt) {
    LevelDraft draft = PlainDraft();
    EXPECT_FALSE(draft.Check().error);
    EXPECT_TRUE(draft.Check().warnings.empty());
    // The draft accepts a value the loader refuses. It is Check that reports it, so a designer can
    // pass through unplayable states while editing.
    draft.Edit([](LevelSettings& s) { s.colorLimit = 7; });
    ASSERT_TRUE(draft.Check().error);
    EXPECT_EQ(DescribeIssue(*draft.Check().error), "line 4: COLOR LIMIT 7 is outside the 3-6 colours the pieces come in");
    // Puts the limit back to 4, so that the goal edit that follows yields a warning and no error.
    draft.Undo();
    draft.Edit([](LevelSettings& s) { s.target = Target::BLOCKS; });
    EXPECT_FALSE(draft.Check().error);
    ASSERT_EQ(draft.Check().warnings.size(), 1u);
    EXPECT_EQ(DescribeIssue(draft.Check().warnings[0]), "line 1: BLOCKS goal but the board has no block layers");
    // Two cells hold no line of three.
    draft.PaintLine(0, 0, 3, 0, kHole);
    draft.PaintLine(0, 1, 3, 1, kHole);
    // With both upper rows gone, this leaves just (0,2) and (1,2) of the twelve cells.
    draft.PaintLine(2, 2, 3, 2, kHole);
    ASSERT_TRUE(draft.Check().error);
    EXPECT_EQ(DescribeIssue(*draft.Check().error),
              "line 2: the board has no room for a move: no three cells in a line that hold pieces with a free "
              "piece beside them to swap in");
}

using LevelSave = TempFolderTest;

// The third argument allows writing over a file, the fourth allows a level that cannot be played.
// Each refusal below withholds just one of them, so the message shows which was missing.
TEST_F(LevelSave, NeverOverwritesOrSavesAnUnplayableLevelUnasked) {
    const std::string path = (folder_ / "41.txt").string();
    const std::string level = PlainDraft().Text();
    std::string error;
    ASSERT_TRUE(SaveLevelFile(path, level, false, false, error)) << error;
    EXPECT_EQ(ReadAll(path), level);
    EXPECT_FALSE(SaveLevelFile(path, "MODE 1\n", false, true, error));
    EXPECT_EQ(error, path + " is there already: saving over it needs a confirmation");
    EXPECT_EQ(ReadAll(path), level);

    const std::string unplayable = std::string(kHeader) + "00 00 00 00\n00 00 00 00\n10 10 00 00\n";
    EXPECT_FALSE(SaveLevelFile(path, unplayable, true, false, error));
    EXPECT_EQ(error, "the level cannot be played (line 2: the board has no room for a move: no three cells in a line "
                     "that hold pieces with a free piece beside them to swap in): saving it needs a confirmation");
    // The refusal comes before the file is touched: it still holds the first level.
    EXPECT_EQ(ReadAll(path), level);
    ASSERT_TRUE(SaveLevelFile(path, unplayable, true, true, error)) << error;
    EXPECT_EQ(ReadAll(path), unplayable);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1) << "no part file left";

    // Neither permission helps when the path is a folder.
    EXPECT_FALSE(SaveLevelFile(folder_.string(), level, true, true, error));
    EXPECT_EQ(error, folder_.string() + " cannot take a level: it is a folder");
}

// The draft an editor keeps beside the level is read back as the level it held, whatever became of
// the session that wrote it.
TEST_F(LevelSave, ADraftBesideTheLevelReadsBackAsTheSameLevel) {
    const std::string path = (folder_ / "7.txt").string();
    LevelDraft draft = PlainDraft();
    draft.Paint(2, 1, kWire);
    std::string error;
    EXPECT_EQ(DraftPathOf(path), path + ".draft");
    ASSERT_TRUE(SaveLevelFile(DraftPathOf(path), draft.Text(), true, true, error)) << error;
    LevelSettings again;
    ASSERT_TRUE(LoadPlayableLevel(again, ReadAll(DraftPathOf(path))));
    // Compares the texts of both drafts, so header fields count as well as cells. The level's own
    // path was never written, which the last check confirms.
    EXPECT_EQ(LevelDraft(again).Text(), draft.Text());
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace tessera
