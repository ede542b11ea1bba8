#include "ui/save_notice.h"

#include <filesystem>

#include "../level/game_fixture.h"
#include "kit/windows.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/text.h"
#include "profile/init_script.h"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

class SaveNoticeTest : public GameTest {
protected:
    fs::path file() { return game.engine().config().dataDir / "profile.json"; }
    /// A folder where the profile's file was stands in for a folder that became read-only, which
    /// does not stop root.
    void BlockSaves() {
        fs::remove(file());
        fs::create_directories(file() / "child");
    }
    void UnblockSaves() { fs::remove_all(file()); }
    /// What the notice says, or "" while it is not shown.
    std::string Notice() {
        GameObject* notice = FindWindow(kCanvasGlobal, "LevelNotice");
        if (!notice || !notice->activeSelf()) return "";
        return notice->GetComponentInChildren<Text>(true)->text;
    }
    /// A change of gems, which the profile saves at once, then a frame for the notice.
    void Save() {
        InitScript::Instance->AddGems(1);
        game.Wait(0.1);
    }
};

TEST_F(SaveNoticeTest, TellsOnceThatProgressIsNotSavedAndAgainWhenItIs) {
    UseLevels("merged");
    Start();
    Save();
    EXPECT_EQ(Notice(), "");
    BlockSaves();
    Save();
    EXPECT_EQ(Notice(), "Your progress cannot be saved");
    game.Wait(3);
    Save();
    Save();
    EXPECT_EQ(Notice(), "") << "told once, not at every save";
    UnblockSaves();
    Save();
    EXPECT_EQ(Notice(), "Your progress is saved again");
    game.Wait(3);
    Save();
    EXPECT_EQ(Notice(), "");
}

TEST_F(SaveNoticeTest, TheNoticeDoesNotHoldUpPlay) {
    UseLevels("merged");
    Start();
    Open(1);
    game.Wait(1);
    BlockSaves();
    Save();
    ASSERT_EQ(Notice(), "Your progress cannot be saved");
    ASSERT_EQ(game.Board({{"1", "2", "1", "1", "3"},
                          {"3", "4", "5", "2", "4"},
                          {"2", "3", "4", "5", "1"},
                          {"5", "1", "2", "3", "4"},
                          {"3", "4", "5", "1", "2"}}),
              "");
    game.Wait(0.5);
    ASSERT_EQ(game.Swap(0, 0, "right"), "");
    game.Wait(1.2);
    ASSERT_EQ(Notice(), "Your progress cannot be saved");
    EXPECT_EQ(Ask({"moves"}), "1") << "a swap under the notice is played";
    game.Key(Key::Escape);
    EXPECT_TRUE(IsWindowOpen(kCanvasGlobal, "MenuPause")) << "the back key still pauses";
}

}  // namespace
}  // namespace tessera::testing
