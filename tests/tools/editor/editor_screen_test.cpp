#include "tools/editor/editor_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "level/level_manager.h"
#include "tools/editor/editor_session.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/text.h"
#include "platform/time.h"
#include "platform/widget.h"
#include "profile/init_script.h"
#include "scene/ui_kit.h"
#include "temp_folder.h"
#include "tools/scenario_game.h"

namespace tessera {
namespace {

/// The editor in a headless game on a landscape screen, editing a new level in the test's folder;
/// its estimates play a handful of games.
class EditorScreenTest : public TempFolderTest {
protected:
    void SetUp() override { Open(1600, 1000); }
    void Open(int width, int height) {
        TempFolderTest::SetUp();
        std::string error;
        session_ = std::make_unique<EditorSession>(TESSERA_SOURCE_ASSETS,
                                                   LevelEditor(folder_ / "41.txt", 41, error), 2, 4);
        game_ = std::make_unique<ScenarioGame>(TESSERA_SOURCE_ASSETS, width, height, std::filesystem::path(),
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
    void Click(const std::string& path) {
        const GameObject* button = GameObject::Find("CanvasEditor/" + path);
        ASSERT_TRUE(button) << path;
        Queue(InputEvent::Type::PointerDown, *ScreenPointOf(*button));
        Queue(InputEvent::Type::PointerUp, *ScreenPointOf(*button));
    }
    const Text& TextOf(const std::string& path) {
        const GameObject* object = GameObject::Find("CanvasEditor/" + path);
        EXPECT_TRUE(object) << path;
        return *object->GetComponent<Text>();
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

// Giving up a play-test spends no life: the pause window's question says the test ends, where
// the game asks about a life, and its answer ends the level with every life still there.
TEST_F(EditorScreenTest, GivingUpAPlayTestAsksWhetherToEndTheTest) {
    Type({Key::P});
    for (int i = 0; i < 600 && !(LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Playing); ++i)
        Frames(1);
    ASSERT_TRUE(LevelManager::THIS);
    ASSERT_EQ(LevelManager::THIS->gameStatus(), GameState::Playing);
    auto press = [this](const std::string& path) {
        const GameObject* button = GameObject::Find(path);
        ASSERT_TRUE(button && button->activeInHierarchy()) << path;
        Queue(InputEvent::Type::PointerDown, *ScreenPointOf(*button));
        Queue(InputEvent::Type::PointerUp, *ScreenPointOf(*button));
        Frames(60);
    };
    press("Level/Canvas/Column/Pause");
    press("CanvasGlobal/MenuPause/Image/Map");
    auto shown = [](const std::string& path) {
        const GameObject* label = GameObject::Find(path);
        return label && label->activeInHierarchy() ? label->GetComponent<Text>()->text : std::string("(hidden)");
    };
    EXPECT_EQ(shown("CanvasGlobal/MenuPause/Image/AskTitle"), "End the test?");
    EXPECT_EQ(shown("CanvasGlobal/MenuPause/Image/GiveUp/Text"), "Yes, end it");
    press("CanvasGlobal/MenuPause/Image/GiveUp");
    EXPECT_EQ(LevelManager::THIS->gameStatus(), GameState::GameOver);
    EXPECT_EQ(InitScript::Lifes, InitScript::Instance->CapOfLife) << "no life lost";
}

// A finding that was red and is put right leaves the line in ink: "no findings" is no warning.
TEST_F(EditorScreenTest, FindingsLoseTheirRedOnceMended) {
    LevelEditor& editor = session_->editor();
    editor.StepField(LevelField::Goal, 1);        // collect
    editor.StepField(LevelField::Slot1Kind, 6);   // colour 6, which five colours never spawn
    editor.StepField(LevelField::Slot1Count, 10);
    Frames(2);
    const Text& first = TextOf("Finding");
    ASSERT_EQ(first.color, Color::Bytes(190, 20, 40)) << first.text;
    editor.StepField(LevelField::Colours, 1);
    Frames(2);
    EXPECT_EQ(first.text, "No findings: the loader takes the level as it is.");
    EXPECT_EQ(first.color, ui_kit::kInk);
}

// The rate a tune aims at goes by single points, and by ten with Shift, over the rates
// `tessera sim --tune-limit` takes.
TEST_F(EditorScreenTest, StepsTheTuneRateByPoints) {
    Click("TuneMore");
    EXPECT_EQ(session_->tunePercent(), 51);
    EXPECT_EQ(TextOf("TuneTarget").text, "Tune for 51 % wins");
    engine().input().Queue({InputEvent::Type::KeyDown, {}, 0, Key::Shift});
    for (int k = 0; k < 6; ++k) Click("TuneLess");
    EXPECT_EQ(session_->tunePercent(), 1);
    Click("TuneMore");
    EXPECT_EQ(session_->tunePercent(), 11);
}

// Taking the limit a tune offers leaves its figures standing, for they are that limit's games;
// any other change marks them as played on another level.
TEST_F(EditorScreenTest, TakingATunedLimitKeepsItsFigures) {
    Type({Key::T});
    for (int i = 0; i < 6000 && session_->estimate()->view().running; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const EstimateView& view = session_->estimate()->view();
    ASSERT_TRUE(view.offer) << view.status;
    ASSERT_NE(*view.offer, session_->editor().settings().Limit) << "the new level's 25 moves win every game";
    Click("Progress/TakeOffer");
    EXPECT_EQ(session_->editor().settings().Limit, *view.offer);
    Frames(1);
    const Text& status = TextOf("Progress/Status");
    EXPECT_EQ(status.text.find("changed"), std::string::npos) << status.text;
    Queue(InputEvent::Type::PointerDown, Cell(0, 0));
    Queue(InputEvent::Type::PointerUp, Cell(0, 0));
    EXPECT_NE(status.text.find("the level has changed since"), std::string::npos) << status.text;
}

/// The editor at a window size of the table below.
class EditorWindowTest : public EditorScreenTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override { Open(GetParam().first, GetParam().second); }
    /// The object's rect on the screen: left, bottom, right, top.
    std::array<float, 4> Rect(const std::string& path) {
        const GameObject* object = GameObject::Find("CanvasEditor/" + path);
        EXPECT_TRUE(object) << path;
        const Vec2 a = *ScreenPointOf(*object, {0, 0}), b = *ScreenPointOf(*object, {1, 1});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
};

// Landscape or portrait, the board's cells are large enough to paint and read, so are the signs
// of the step buttons, and the panel lies whole on the screen beside or below the board, never
// over it.
TEST_P(EditorWindowTest, ShowsTheBoardLargeAndThePanelWhole) {
    const auto [width, height] = GetParam();
    const auto board = Rect("BoardHolder/Board");
    const float cell = (board[2] - board[0]) / 9;
    EXPECT_GE(cell, 48) << "a cell's side in pixels";
    const float pixelsPerReference = cell / 82;
    EXPECT_GE(TextOf("More/Text").fontSize * pixelsPerReference, 16) << "the height of a step button's sign in pixels";
    for (const std::string part : {"Panel", "Title", "Tune", "FindingsTitle", "Finding"}) {
        const auto rect = Rect(part);
        EXPECT_GE(rect[0], 0) << part;
        EXPECT_GE(rect[1], 0) << part;
        EXPECT_LE(rect[2], float(width)) << part;
        EXPECT_LE(rect[3], float(height)) << part;
        const bool apart = rect[0] >= board[2] || rect[2] <= board[0] || rect[1] >= board[3] || rect[3] <= board[1];
        EXPECT_TRUE(apart) << part << " lies over the board";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EditorWindowTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{720, 1280}));

}  // namespace
}  // namespace tessera
