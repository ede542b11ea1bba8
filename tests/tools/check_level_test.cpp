/*
 * Runs the level checker on small files written for each test and on the game's own levels,
 * comparing its exit status and its exact messages. Findings about a file's content are expected
 * on the first stream, and paths that are no readable file on the second. The status is 0 when
 * there are at most warnings, 1 when some file has a fault and 2 when no file is given. The tests
 * of the game's own levels also load them through the game's parser and tally what they contain,
 * so the set as a whole keeps its variety.
 */
#include "tools/check_level.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "board/level_file.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

// SIZE gives columns before rows, so 3/2 calls for the two rows of three cells at the end. Tests
// use this text where a file must add nothing to the output.
constexpr std::string_view kCleanLevel =
    "MODE 0\nSIZE 3/2\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 100/200/300\nCOLLECT COUNT 0/0\nCOLLECT ITEMS 0/0\n"
    "10 10 10\n10 10 10\n";

class CheckLevel : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders of different tests apart, so one test's TearDown
        // cannot delete another's files.
        folder_ = fs::temp_directory_path() /
                  ("check_level_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Write(const std::string& name, std::string_view text) const {
        const auto path = (folder_ / name).string();
        // Binary mode keeps line ends and NUL bytes exactly as given. The unnamed stream closes at
        // the end of this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    int Check(const std::vector<std::string>& paths) {
        // Both streams are emptied first, so the texts compared afterwards belong to this run
        // alone.
        out_.str("");
        err_.str("");
        return CheckLevelFiles(paths, out_, err_);
    }

    fs::path folder_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(CheckLevel, PrintsNothingForCleanFiles) {
    const auto a = Write("a.txt", kCleanLevel);
    // Windows line ends, and no LIMIT or COLLECT lines: neither deserves a warning.
    const auto b =
        Write("b.txt", "MODE 0\r\nSIZE 3/2\r\nCOLOR LIMIT 5\r\nSTARS 1/2/3\r\n10 10 10\r\n10 10 10\r\n");
    EXPECT_EQ(Check({a, b}), 0);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "");
}

TEST_F(CheckLevel, WarningsKeepTheExitStatusAtZero) {
    // One row of four tokens on a board of three columns and two rows gives two warnings, and the
    // falling stars a third. They are expected in line order, so the missing row comes first, at
    // the SIZE line.
    const auto path = Write("w.txt", "SIZE 3/2\nSTARS 300/200/100\n10 10 10 10\nCOLOR LIMIT 4\n");
    EXPECT_EQ(Check({path}), 0);
    EXPECT_EQ(out_.str(),
              path + ":1: warning: 1 grid rows for a board of 2 rows: the rest stay plain cells\n" + path +
                  ":2: warning: star thresholds 300/200/100 do not rise\n" + path +
                  ":3: warning: grid row has 4 tokens, the board has 3 columns: the rest spill into the "
                  "next row\n");
}

TEST_F(CheckLevel, FaultsNameFileAndLineAndFailTheRun) {
    const auto good = Write("good.txt", kCleanLevel);
    const auto bad = Write("bad.txt", "MODE 0\nCOLOR LIMIT 4\n\nSIZE 9/9\n10 10 1 10\n");
    EXPECT_EQ(Check({good, bad}), 1);
    EXPECT_EQ(out_.str(), bad + ":5: grid token \"1\" has one character; a cell is two digits\n");
}

TEST_F(CheckLevel, WarningsBeforeTheFaultAreShownWithIt) {
    const auto path = Write("x.txt", "COLLECT ITEMS 1\nSIZE 0/0\n");
    EXPECT_EQ(Check({path}), 1);
    EXPECT_EQ(out_.str(),
              path + ":1: warning: COLLECT ITEMS before MODE is read for the previous level's goal kind\n" +
                  path + ":2: SIZE 0/0 is outside the boards the screen holds: 1-9 columns and 1-11 rows\n");
}

TEST_F(CheckLevel, LevelsTheGameCannotPlayAreFaults) {
    // Every row and column alternates 10 and 00, so no line has three neighbouring cells for
    // pieces.
    const auto chequer = Write("chequer.txt",
                               "MODE 0\nSIZE 3/3\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 1/2/3\n"
                               "10 00 10\n00 10 00\n10 00 10\n");
    // The largest 32-bit signed integer still has to be reported as out of range with its value
    // unchanged.
    const auto colours = Write("colours.txt",
                               "MODE 0\nSIZE 3/2\nLIMIT 0/20\nCOLOR LIMIT 2147483647\n"
                               "STARS 1/2/3\n10 10 10\n10 10 10\n");
    EXPECT_EQ(Check({chequer, colours}), 1);
    EXPECT_EQ(out_.str(), chequer +
                              ":2: the board has no room for a move: no three cells in a line that hold "
                              "pieces with a free piece beside them to swap in\n" +
                              colours +
                              ":4: COLOR LIMIT 2147483647 is outside the 3-6 colours the pieces come in\n");
}

TEST_F(CheckLevel, EveryFileStartsFromFreshSettings) {
    // Loaded after a good file in the game, this one would borrow its board and colours.
    const auto first = Write("first.txt", kCleanLevel);
    const auto second = Write("second.txt", "MODE 0\nSTARS 1/2/3\n");
    EXPECT_EQ(Check({first, second}), 1);
    // No line number here, as there is no SIZE line to point at.
    EXPECT_EQ(out_.str(), second + ": no SIZE line: the level has no board\n");
}

TEST_F(CheckLevel, FilesThatCannotBeLevelsAreErrorsNamingTheFile) {
    const auto missing = (folder_ / "missing.txt").string();
    // The explicit length keeps the text from ending at the NUL. "MODE 0" and its line end take 7
    // bytes, so the NUL is byte 8, counted from 1.
    const auto binary = Write("binary.txt", std::string("MODE 0\n\0\x01", 9));
    const auto folder = folder_.string();
    const auto good = Write("good.txt", kCleanLevel);
    EXPECT_EQ(Check({missing, binary, folder, good}), 1);
    // The binary file stands between these two in the list, so the run has to go on after each
    // failure.
    EXPECT_EQ(err_.str(), missing + ": no such file\n" + folder + ": is a folder, not a level file\n");
    EXPECT_EQ(out_.str(), binary + ": not a text file: it holds a NUL byte at byte 8\n");
}

TEST_F(CheckLevel, NoFileIsABadUsage) {
    EXPECT_EQ(Check({}), 2);
    EXPECT_NE(err_.str().find("no level file given"), std::string::npos);
}

std::vector<std::string> ShippedLevelFiles() {
    std::vector<std::string> paths;
    // The directory's order is unspecified, so callers must not rely on it. Each entry is taken
    // whatever its name, so a stray file here is checked as a level too.
    for (const auto& entry : fs::directory_iterator(fs::path(TESSERA_SOURCE_ASSETS) / "levels"))
        paths.push_back(entry.path().string());
    return paths;
}

bool LoadShipped(const fs::path& path, LevelSettings& level) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Pass a fresh LevelSettings: values left from an earlier file could hide a line this one
    // lacks.
    return ProcessGameDataFromString(level, text);
}

TEST(ShippedLevels, PassCheckLevelWithoutAnyWarning) {
    const auto paths = ShippedLevelFiles();
    std::ostringstream out, err;
    EXPECT_EQ(CheckLevelFiles(paths, out, err), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
}

TEST(ShippedLevels, AreNumberedFromOneWithoutGaps) {
    const auto paths = ShippedLevelFiles();
    ASSERT_GE(paths.size(), 40u);
    // Checking as many numbers as there are entries finds gaps: with 1, 2 and 4 present, three
    // entries require 3.txt, which is missing.
    for (size_t level = 1; level <= paths.size(); ++level)
        EXPECT_TRUE(fs::exists(fs::path(TESSERA_SOURCE_ASSETS) / "levels" / (std::to_string(level) + ".txt")))
            << "level " << level;
}

TEST(ShippedLevels, CoverEveryGoalLimitObstacleAndSize) {
    std::set<std::pair<Target, LIMIT>> goals;
    std::set<SquareTypes> obstacles;
    std::set<int> widths, heights, colours;
    bool holes = false;
    for (const auto& path : ShippedLevelFiles()) {
        LevelSettings level;
        ASSERT_TRUE(LoadShipped(path, level)) << path;
        goals.insert({level.target, level.limitType});
        widths.insert(level.maxCols);
        heights.insert(level.maxRows);
        colours.insert(level.colorLimit);
        for (const auto& record : level.levelSquaresFile) {
            if (record.block == SquareTypes::NONE) holes = true;
            if (record.block == SquareTypes::BLOCK || record.block == SquareTypes::DOUBLEBLOCK)
                obstacles.insert(record.block);
            // A square without an obstacle adds NONE, which is why the expected set below includes
            // it.
            if (record.block != SquareTypes::NONE) obstacles.insert(record.obstacle);
        }
    }
    EXPECT_EQ(goals.size(), 8u) << "every goal with both limit kinds";
    EXPECT_EQ(obstacles, (std::set{SquareTypes::NONE, SquareTypes::BLOCK, SquareTypes::WIREBLOCK,
                                   SquareTypes::SOLIDBLOCK, SquareTypes::DOUBLEBLOCK,
                                   SquareTypes::UNDESTROYABLE, SquareTypes::THRIVING}));
    EXPECT_TRUE(holes);
    // These sets must match exactly, so a level with a new width, height or colour count needs its
    // value added here.
    EXPECT_EQ(widths, (std::set{6, 7, 8, 9}));
    EXPECT_EQ(heights, (std::set{6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(colours, (std::set{4, 5, 6}));
}

// The levels past the first forty, on the map's last landscape, are a set of their own: between
// them every goal with both limit kinds, and each layer and obstacle in two levels or more.
TEST(ShippedLevels, FromLevel41EveryGoalMeetsBothLimitsAndEachObstacleComesTwice) {
    std::set<std::pair<Target, LIMIT>> goals;
    std::map<SquareTypes, int> levelsWith;
    for (int number = 41; number <= 60; ++number) {
        const auto path = fs::path(TESSERA_SOURCE_ASSETS) / "levels" / (std::to_string(number) + ".txt");
        LevelSettings level;
        ASSERT_TRUE(LoadShipped(path, level)) << path;
        goals.insert({level.target, level.limitType});
        // A set for each level, so a kind that fills ten squares of one level still counts as one
        // level.
        std::set<SquareTypes> here;
        for (const auto& record : level.levelSquaresFile) {
            if (record.block == SquareTypes::BLOCK || record.block == SquareTypes::DOUBLEBLOCK) here.insert(record.block);
            // NONE is left out here, since only real obstacles are counted.
            if (record.block != SquareTypes::NONE && record.obstacle != SquareTypes::NONE) here.insert(record.obstacle);
        }
        for (SquareTypes kind : here) ++levelsWith[kind];
    }
    EXPECT_EQ(goals.size(), 8u) << "every goal with both limit kinds";
    // A kind found in no level reads as 0 from the map and fails like one found only once.
    for (SquareTypes kind : {SquareTypes::BLOCK, SquareTypes::DOUBLEBLOCK, SquareTypes::WIREBLOCK,
                             SquareTypes::SOLIDBLOCK, SquareTypes::UNDESTROYABLE, SquareTypes::THRIVING})
        EXPECT_GE(levelsWith[kind], 2) << "layer or obstacle " << int(kind);
}

}  // namespace
}  // namespace tessera
