// Loading the chosen level: where the number comes from, and failures that keep the level shut.
#include "level/level_manager.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace tessera {
namespace {

using testing::LevelText;

// Gives each test a level folder of its own and collects the log lines written while it runs. The
// folder's name joins the run's random seed and the test's name, which keeps the tests of one run
// apart.
class LevelLoadingTest : public testing::BoardTest {
protected:
    LevelLoadingTest() {
        std::filesystem::create_directories(folder);
        engine.resources().SetLevelFolder(folder);
        previousSink = SetLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    ~LevelLoadingTest() override {
        // The sink writes into this object, so the earlier one is put back before the members are
        // destroyed.
        SetLogSink(previousSink);
        std::filesystem::remove_all(folder);
    }
    void Write(int number, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load follows. Writing a number again replaces its file.
        std::ofstream(folder / (std::to_string(number) + ".txt")) << text;
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tessera-levels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::vector<std::string> logged;
    std::function<void(const std::string&)> previousSink;
};

TEST_F(LevelLoadingTest, ChosenLevelComesFromTheStoreAndZeroMeansTheFirst) {
    Write(1, LevelText({"10 10 10", "10 10 10"}));
    Write(4, LevelText({"10 10 10 10", "10 10 10 10"}));
    EXPECT_TRUE(level->LoadLevel()) << "nothing chosen yet: level 1";
    EXPECT_EQ(level->currentLevel, 1);
    EXPECT_EQ(level->maxCols, 3);
    engine.store().SetInt("OpenLevel", 4);
    EXPECT_TRUE(level->LoadLevel());
    EXPECT_EQ(level->currentLevel, 4);
    EXPECT_EQ(level->maxRows, 2);
    // A stored 0 is treated like a key that was never set.
    engine.store().SetInt("OpenLevel", 0);
    EXPECT_TRUE(level->LoadLevel());
    EXPECT_EQ(level->currentLevel, 1);
    EXPECT_TRUE(level->LastLoadError().empty());
    EXPECT_TRUE(logged.empty());
}

TEST_F(LevelLoadingTest, FailedLoadsNameTheFileAndTheLineAndAreLoggedOnce) {
    Write(2, "MODE 0\nSIZE 3/1\nLIMIT 0/20\nCOLOR LIMIT 4\n10 10 10 10\n");
    // The length is given because the text holds a zero byte, where a plain literal would end: 6 +
    // 1 + 4 = 11 bytes.
    std::ofstream(folder / "3.txt", std::ios::binary) << std::string("MODE 0\0SIZE", 11);
    Write(6, LevelText({"10 00 10", "00 10 00", "10 00 10"}));  // holes in a chequer: no line of three
    const struct {
        int level;
        std::string error;
    } cases[] = {
        {2, "Levels/2: line 5: "},  // the loader's own words follow
        {6, "Levels/6: line 2: the board has no room for a move"},
        {3, "Levels/3: the level file is missing or is not text"},
        {5, "Levels/5: the level file is missing or is not text"},
        {0, "Levels/0: levels are numbered from 1"},
        {-7, "Levels/-7: levels are numbered from 1"},
    };
    for (const auto& c : cases) {
        logged.clear();
        // Asked directly for 0, this call refuses; turning 0 into level 1 is the work of
        // LoadLevel.
        EXPECT_FALSE(level->LoadDataFromLocal(c.level)) << c.level;
        // Only the start is compared, since the case for level 2 leaves the loader's own wording
        // open.
        EXPECT_EQ(level->LastLoadError().substr(0, c.error.size()), c.error) << level->LastLoadError();
        EXPECT_EQ(logged, (std::vector<std::string>{level->LastLoadError()}));
    }
    Write(2, LevelText({"10 10 10", "10 10 10"}));
    EXPECT_TRUE(level->LoadDataFromLocal(2));
    EXPECT_TRUE(level->LastLoadError().empty()) << "a good load clears the last error";
}

}  // namespace
}  // namespace tessera
