#include "tools/editor/editor_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "level/level_manager.h"
#include "tools/editor/editor_session.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/widget.h"
#include "profile/init_script.h"
#include "temp_folder.h"
#include "tools/scenario_game.h"

namespace tessera {
namespace {

/// The editor in a headless game on a landscape screen, editing a new level in the test's folder.
class EditorScreenTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        std::string error;
        session_ = std::make_unique<EditorSession>(TESSERA_SOURCE_ASSETS, LevelEditor(folder_ / "41.txt", 41, error), 2);
        game_ = std::make_unique<ScenarioGame>(TESSERA_SOURCE_ASSETS, 1600, 1000, std::filesystem::path(),
                                               ScenarioGame::Profile::Memory);
        RegisterEditorScenes(engine().scene(), *session_);
        engine().scene().BuildSceneNow(kEditorScene);
        Frames(2);
    }
    void TearDown() override {
        game_.reset();
        session_.reset();
        TempFolderTest::TearDown();
    }

    Engine& engine() { return game_->engine(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine().Frame(kFixedFrame);
    }
    void Queue(InputEvent::Type type, Vec2 at = {}, Key key = Key::Count) {
        engine().input().Queue({type, at, 0, key});
        Frames(1);
    }
    void Type(std::initializer_list<Key> keys) {
        for (Key key : keys) engine().input().Queue({InputEvent::Type::KeyDown, {}, 0, key});
        for (Key key : keys) engine().input().Queue({InputEvent::Type::KeyUp, {}, 0, key});
        Frames(2);
    }
    /// Where the cell (col, row) is on the screen.
    Vec2 Cell(int col, int row) {
        const GameObject* board = GameObject::Find("CanvasEditor/BoardHolder/Board");
        EXPECT_TRUE(board);
        const LevelSettings& s = session_->editor().settings();
        return *ScreenPointOf(*board, {(float(col) + 0.5f) / float(s.maxCols), 1 - (float(row) + 0.5f) / float(s.maxRows)});
    }
    std::string Token(int col, int row) {
        const LevelSettings& s = session_->editor().settings();
        const SquareBlocks cell = s.levelSquaresFile[size_t(row * s.maxCols + col)];
        return {char('0' + int(cell.block)), char('0' + int(cell.obstacle))};
    }

    std::unique_ptr<EditorSession> session_;
    std::unique_ptr<ScenarioGame> game_;
};

// The mouse paints where it presses, a drag paints a line, the right button clears, the palette's
// keys choose the tool and Control+Z undoes; the side panel's buttons step the fields.
TEST_F(EditorScreenTest, PaintsWithTheMouseAndUndoesWithTheKeys) {
    Type({Key::D4});
    Queue(InputEvent::Type::PointerDown, Cell(1, 1));
    Queue(InputEvent::Type::PointerMove, Cell(3, 1));
    Queue(InputEvent::Type::PointerMove, Cell(4, 1));
    Queue(InputEvent::Type::PointerUp, Cell(4, 1));
    for (int col = 1; col <= 4; ++col) EXPECT_EQ(Token(col, 1), "50") << col;
    EXPECT_EQ(Token(5, 1), "10");
    Queue(InputEvent::Type::AltDown, Cell(2, 1));
    Queue(InputEvent::Type::AltUp, Cell(2, 1));
    EXPECT_EQ(Token(2, 1), "10");
    Type({Key::Control, Key::Z});
    EXPECT_EQ(Token(2, 1), "50");
    Type({Key::Control, Key::Z});
    EXPECT_EQ(Token(3, 1), "10") << "the whole drag, undone at once";
    Type({Key::Control, Key::Y});
    EXPECT_EQ(Token(3, 1), "50");

    const GameObject* more = GameObject::Find("CanvasEditor/More");  // the goal's
    ASSERT_TRUE(more);
    Queue(InputEvent::Type::PointerDown, *ScreenPointOf(*more));
    Queue(InputEvent::Type::PointerUp, *ScreenPointOf(*more));
    EXPECT_EQ(session_->editor().FieldText(LevelField::Goal), "Collect");
    EXPECT_EQ(Token(1, 1), "50") << "a press on the panel paints nothing";
}

// Undo pressed while a drag is still painting takes the drag back and ends it: the change made
// before it stays, and the pointer moving on paints nothing more.
TEST_F(EditorScreenTest, UndoInTheMiddleOfADragKeepsTheChangeBeforeIt) {
    Type({Key::D4});
    Queue(InputEvent::Type::PointerDown, Cell(1, 3));
    Queue(InputEvent::Type::PointerUp, Cell(1, 3));
    Queue(InputEvent::Type::PointerDown, Cell(1, 1));
    Queue(InputEvent::Type::PointerMove, Cell(3, 1));
    Type({Key::Control, Key::Z});
    Queue(InputEvent::Type::PointerMove, Cell(4, 1));
    Queue(InputEvent::Type::PointerUp, Cell(4, 1));
    EXPECT_EQ(Token(1, 3), "50") << "the change before the drag";
    for (int col = 1; col <= 4; ++col) EXPECT_EQ(Token(col, 1), "10") << col;
    Type({Key::Control, Key::Z});
    EXPECT_EQ(Token(1, 3), "10");
}

// The crash draft is written once a drag is done, not at every cell it crosses; a save takes it away.
TEST_F(EditorScreenTest, KeepsTheCrashDraftWhenADragEndsAndDropsItOnSave) {
    const std::filesystem::path draft = DraftPathOf((folder_ / "41.txt").string());
    const auto kept = [&] {
        std::ifstream in(draft);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = kept();
    Type({Key::D4});
    Queue(InputEvent::Type::PointerDown, Cell(1, 1));
    Queue(InputEvent::Type::PointerMove, Cell(3, 1));
    EXPECT_EQ(kept(), before) << "written while the drag went on";
    Queue(InputEvent::Type::PointerUp, Cell(3, 1));
    EXPECT_EQ(kept(), session_->editor().draft().Text());
    session_->Save();
    if (session_->question() != EditorSession::Question::None) session_->Answer(true);
    Frames(1);
    EXPECT_FALSE(std::filesystem::exists(draft));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "41.txt"));
}

// Play opens the draft in the real game, with no profile anywhere; leaving the level brings the
// editor back with the draft and its undo history as they were.
TEST_F(EditorScreenTest, PlaysTheDraftAndComesBackToIt) {
    Type({Key::D7});
    Queue(InputEvent::Type::PointerDown, Cell(4, 4));
    Queue(InputEvent::Type::PointerUp, Cell(4, 4));
    const std::string text = session_->editor().draft().Text();
    Type({Key::P});
    for (int i = 0; i < 600 && !(LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Playing); ++i)
        Frames(1);
    ASSERT_TRUE(LevelManager::THIS);
    ASSERT_EQ(LevelManager::THIS->gameStatus(), GameState::Playing);
    EXPECT_EQ(LevelManager::THIS->currentLevel, 41);
    EXPECT_EQ(LevelManager::THIS->levelSquaresFile[4 * 9 + 4].obstacle, SquareTypes::UNDESTROYABLE);
    EXPECT_EQ(engine().config().dataDir, std::filesystem::path()) << "the profile is kept in memory only";
    ASSERT_TRUE(InitScript::Instance);
    EXPECT_EQ(InitScript::Lifes, InitScript::Instance->CapOfLife) << "no life spent";

    LevelManager::THIS->gameStatus(GameState::Map);  // as a level's end leads there
    Frames(3);
    EXPECT_TRUE(GameObject::Find("CanvasEditor/BoardHolder/Board"));
    EXPECT_FALSE(LevelManager::THIS);
    EXPECT_EQ(session_->editor().draft().Text(), text);
    EXPECT_TRUE(session_->editor().draft().Undo());
    EXPECT_EQ(Token(4, 4), "10");
}

}  // namespace
}  // namespace tessera
