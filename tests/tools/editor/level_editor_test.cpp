#include "tools/editor/level_editor.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

using LevelEditorTest = TempFolderTest;

/// The board rows of the draft, as its file would hold them.
std::string Grid(LevelEditor& editor) {
    const std::string text = editor.draft().Text();
    size_t at = 0;
    for (int line = 0; line < 7; ++line) at = text.find('\n', at) + 1;
    return text.substr(at);
}

std::string Row(LevelEditor& editor, int row) {
    std::string grid = Grid(editor);
    for (int r = 0; r < row; ++r) grid.erase(0, grid.find('\n') + 1);
    return grid.substr(0, grid.find('\n'));
}

// A drag paints the line from its first cell to where the pointer is now, replacing the line it
// painted a moment ago, and the whole stroke is one change; the right button clears.
TEST_F(LevelEditorTest, PaintsStrokesAsOneChangeEach) {
    std::string error;
    LevelEditor editor(folder_ / "41.txt", 41, error);
    EXPECT_EQ(error, "");
    editor.SetTool(PaintTool::Block);
    editor.BeginStroke(0, 0, false);
    editor.DragStroke(5, 0);
    editor.DragStroke(3, 0);  // dragged back: the cells past it are plain again
    editor.EndStroke();
    EXPECT_EQ(Row(editor, 0), "20 20 20 20 10 10 10 10 10");
    editor.SetTool(PaintTool::Wire);
    editor.BeginStroke(2, 0, false);  // over a block layer, which the wire keeps
    editor.DragStroke(2, 1);
    editor.EndStroke();
    EXPECT_EQ(Row(editor, 0), "20 20 23 20 10 10 10 10 10");
    EXPECT_EQ(Row(editor, 1), "10 10 13 10 10 10 10 10 10");
    editor.BeginStroke(0, 0, true);
    editor.EndStroke();
    EXPECT_EQ(Row(editor, 0), "10 20 23 20 10 10 10 10 10");
    editor.SetTool(PaintTool::Hole);
    editor.BeginStroke(8, 8, false);
    editor.DragStroke(8, 8);
    editor.DragStroke(8, 8);
    editor.EndStroke();

    ASSERT_TRUE(editor.draft().Undo());  // the hole
    ASSERT_TRUE(editor.draft().Undo());  // the right click
    EXPECT_EQ(Row(editor, 0), "20 20 23 20 10 10 10 10 10");
    ASSERT_TRUE(editor.draft().Undo());  // the wire stroke
    ASSERT_TRUE(editor.draft().Undo());  // the block stroke, with all its lines
    EXPECT_FALSE(editor.draft().canUndo());
    EXPECT_EQ(Row(editor, 0), "10 10 10 10 10 10 10 10 10");
    ASSERT_TRUE(editor.draft().Redo());
    EXPECT_EQ(Row(editor, 0), "20 20 20 20 10 10 10 10 10");
}

TEST(PaintTool, PaintsWhatTheLoaderReads) {
    struct Case {
        PaintTool tool;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {PaintTool::Hole, "24", "00"},          {PaintTool::Plain, "56", "10"},
        {PaintTool::Block, "13", "23"},         {PaintTool::Block, "00", "20"},
        {PaintTool::DoubleBlock, "24", "54"},   {PaintTool::Wire, "50", "53"},
        {PaintTool::Solid, "00", "14"},         {PaintTool::Undestroyable, "23", "26"},
        {PaintTool::Thriving, "10", "17"},      {PaintTool::NoObstacle, "27", "20"},
        {PaintTool::NoObstacle, "00", "10"},
    };
    for (const Case& c : cases) {
        const SquareBlocks before{SquareTypes(c.before[0] - '0'), SquareTypes(c.before[1] - '0')};
        const SquareBlocks after = PaintedCell(c.tool, before);
        const std::string token{char('0' + int(after.block)), char('0' + int(after.obstacle))};
        EXPECT_EQ(token, c.after) << PaintToolName(c.tool) << " on " << c.before;
    }
}

// Painted, saved, and opened again: the same level; saving over a file asks first, once.
TEST_F(LevelEditorTest, SavesWhatOpensAgainAndAsksBeforeWritingOverAFile) {
    const fs::path path = folder_ / "41.txt";
    std::string error, message;
    {
        LevelEditor editor(path, 41, error);
        editor.SetTool(PaintTool::DoubleBlock);
        editor.BeginStroke(1, 1, false);
        editor.EndStroke();
        EXPECT_TRUE(editor.StepField(LevelField::Limit, 5));
        EXPECT_TRUE(editor.StepField(LevelField::Star2, 3));
        EXPECT_TRUE(editor.unsaved());
        ASSERT_EQ(editor.Save(message), LevelEditor::SaveOutcome::Saved) << message;
        EXPECT_FALSE(editor.unsaved());
        EXPECT_EQ(ReadAll(path), editor.draft().Text());
    }
    LevelEditor again(path, 41, error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(again.draftFound());
    EXPECT_EQ(again.FieldText(LevelField::Limit), "30");
    EXPECT_EQ(again.FieldText(LevelField::Star2), "2300");
    EXPECT_EQ(Row(again, 1), "10 50 10 10 10 10 10 10 10");
    const std::string saved = ReadAll(path);
    again.StepField(LevelField::Colours, -1);
    EXPECT_EQ(again.Save(message), LevelEditor::SaveOutcome::NeedsConfirmation);
    EXPECT_EQ(message, path.string() + " is there already. Save it anyway?");
    EXPECT_EQ(ReadAll(path), saved);
    ASSERT_EQ(again.ConfirmSave(message), LevelEditor::SaveOutcome::Saved) << message;
    again.StepField(LevelField::Colours, -1);
    EXPECT_EQ(again.Save(message), LevelEditor::SaveOutcome::Saved) << "asked once a session";
    EXPECT_EQ(again.FieldText(LevelField::Colours), "3");
    EXPECT_FALSE(again.StepField(LevelField::Colours, -1)) << "fewer than three never come to rest";
}

// The findings are the loader's, named by the field or the row they are about; a level that
// cannot be won is saved only once the designer has been told why.
TEST_F(LevelEditorTest, NamesFindingsAndAsksBeforeSavingALevelNobodyCanWin) {
    const std::string path = Write("wall.txt",
                                   "MODE 2\nSIZE 3/4\nLIMIT 0/0\nCOLOR LIMIT 4\nSTARS 100/200/300\n"
                                   "COLLECT COUNT 3/0\nCOLLECT ITEMS 1/0\n10 10 10\n10 10 10\n16 16 16\n10 10 10\n");
    std::string error, message;
    LevelEditor editor(path, 41, error);
    std::vector<EditorFinding> findings = editor.Findings();
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].where, "Limit");
    EXPECT_EQ(findings[0].message, "LIMIT 0 is outside 1-999 moves");
    EXPECT_TRUE(findings[0].blocking);
    EXPECT_EQ(findings[1].where, "Goal");
    EXPECT_TRUE(findings[1].blocking);
    EXPECT_EQ(editor.Save(message), LevelEditor::SaveOutcome::NeedsConfirmation);
    EXPECT_EQ(message, path + " is there already, and the level cannot be played (Limit: LIMIT 0 is outside 1-999 "
                              "moves). Save it anyway?");
    editor.StepField(LevelField::Limit, 1);
    editor.ConfirmSave(message);  // over the file, as asked
    editor.StepField(LevelField::Limit, 1);
    EXPECT_EQ(editor.Save(message), LevelEditor::SaveOutcome::NeedsConfirmation);
    EXPECT_EQ(message, "Nobody can win the level (Goal: INGREDIENT goal out of reach: undestroyable blocks and "
                       "holes leave the ingredients that come in from the top no way down to the bottom row). Save "
                       "it anyway?");
    EXPECT_NE(ReadAll(path).find("LIMIT 0/1\n"), std::string::npos) << "saved once confirmed";
    editor.SetTool(PaintTool::Plain);
    editor.BeginStroke(1, 2, false);
    editor.EndStroke();
    EXPECT_TRUE(editor.Findings().empty());
    EXPECT_EQ(editor.Save(message), LevelEditor::SaveOutcome::Saved) << message;
}

// A session that ends without saving, by a crash or a kill, leaves its draft beside the level; the
// next session offers it back, and Undo then goes to the file as it was.
TEST_F(LevelEditorTest, ADraftOutlivesACrashAndIsOfferedBack) {
    const std::string path = Write("7.txt", "MODE 0\nSIZE 3/3\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 100/200/300\n"
                                            "COLLECT COUNT 0/0\nCOLLECT ITEMS 0/0\n10 10 10\n10 10 10\n10 10 10\n");
    std::string error;
    std::string drafted;
    {
        LevelEditor crashed(path, 7, error);
        crashed.SetTool(PaintTool::Thriving);
        crashed.BeginStroke(0, 2, false);
        crashed.DragStroke(2, 2);
        crashed.Autosave();  // what the window does every frame
        drafted = crashed.draft().Text();
    }  // never saved: the file is as it was
    EXPECT_EQ(ReadAll(path).find("17"), std::string::npos);
    LevelEditor next(path, 7, error);
    ASSERT_TRUE(next.draftFound());
    next.Autosave();
    EXPECT_EQ(ReadAll(DraftPathOf(path)), drafted) << "an undecided draft is never written over";
    next.RestoreDraft();
    EXPECT_EQ(next.draft().Text(), drafted);
    EXPECT_TRUE(next.unsaved());
    ASSERT_TRUE(next.draft().Undo());
    EXPECT_EQ(next.draft().Text(), ReadAll(path));
    next.Autosave();
    EXPECT_FALSE(fs::exists(DraftPathOf(path))) << "nothing unsaved, nothing kept";

    next.draft().Redo();
    next.Autosave();
    LevelEditor third(path, 7, error);
    ASSERT_TRUE(third.draftFound());
    third.DiscardDraft();
    EXPECT_FALSE(fs::exists(DraftPathOf(path)));
    EXPECT_EQ(third.draft().Text(), ReadAll(path));
}

// A file that breaks off is opened as far as it reads, and says where it broke.
TEST_F(LevelEditorTest, OpensWhatABrokenFileHoldsBeforeItsFault) {
    const std::string path = Write("bad.txt", "MODE 1\nSIZE 4/2\n10 13 10 10\nLIMIT 0/x\n");
    std::string error;
    LevelEditor editor(path, 41, error);
    EXPECT_EQ(error, path + ":4: LIMIT: \"x\" is not a whole number (what was read before it is open)");
    EXPECT_EQ(editor.FieldText(LevelField::Goal), "Collect");
    EXPECT_EQ(Row(editor, 0), "10 13 10 10");
}

// Every shipped level, opened in the editor and saved over its copy, is the same file.
TEST_F(LevelEditorTest, OpensAndSavesEveryShippedLevelToTheSameBytes) {
    const fs::path shipped = fs::path(TESSERA_SOURCE_ASSETS) / "levels";
    int levels = 0;
    for (int n = 1; fs::exists(shipped / (std::to_string(n) + ".txt")); ++n, ++levels) {
        const std::string name = std::to_string(n) + ".txt";
        const std::string original = ReadAll(shipped / name);
        const std::string copy = Write(name, original);
        std::string error, message;
        LevelEditor editor(copy, n, error);
        EXPECT_EQ(error, "") << name;
        EXPECT_FALSE(editor.unsaved()) << name;
        ASSERT_EQ(editor.ConfirmSave(message), LevelEditor::SaveOutcome::Saved) << name << ": " << message;
        EXPECT_EQ(ReadAll(copy), original) << name;
    }
    EXPECT_GE(levels, 40);
}

}  // namespace
}  // namespace tessera
