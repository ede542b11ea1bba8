/*
 * Checks how the result files of a run split into shards are joined by MergeSimResults. The
 * fixture gives each test a temporary folder; Shard writes a file there and returns its path, so
 * calls to it can stand inside the list handed to Merge. Merge leaves its status as the return
 * value and the text of the latest call in `out` and `err`. A complete set must print in level
 * order with no complaint, and a faulty one must give status 1, a named fault and no output.
 */
#include "tools/sim_merge.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tessera {
namespace {

class SimMergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Tests within one process reuse the name, which works because TearDown removes
        // the folder after each.
        folder = std::filesystem::temp_directory_path() / ("tessera-merge-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    /// A shard's file, one line for each level given; `seed` tells one run from another.
    std::string Shard(const std::string& name, std::vector<int> levels, int seed = 1) {
        // Opening truncates, so a second call with the same name replaces the file. The stream
        // closes on return, so the lines are on disk before a merge reads them.
        std::ofstream file(folder / name);
        for (int level : levels)
            file << R"({"level":)" << level << R"(,"policy":"greedy","seed":)" << seed << R"(,"games":5,"wins":3})"
                << "\n";
        return (folder / name).string();
    }
    int Merge(const std::vector<std::string>& files, int levelCount) {
        // Without clearing both streams, a later case could pass on the message an earlier one
        // left behind.
        out.str("");
        err.str("");
        return MergeSimResults(files, levelCount, out, err);
    }

    std::filesystem::path folder;
    std::ostringstream out, err;
};

TEST_F(SimMergeTest, ShardsComeBackInLevelOrder) {
    ASSERT_EQ(Merge({Shard("levels-2.jsonl", {2, 5}), Shard("levels-1.jsonl", {1, 4}), Shard("levels-3.jsonl", {3})}, 5), 0)
        << err.str();
    std::istringstream lines(out.str());
    int expected = 0;
    // The comma ends the number, so level 1 cannot pass for 10, and rfind from position 0 matches
    // only at the start of the line.
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.rfind(R"({"level":)" + std::to_string(++expected) + ",", 0), 0u) << line;
    EXPECT_EQ(expected, 5);
    EXPECT_EQ(err.str(), "");
}

// A task that failed or was never run, a file merged twice, a line from an older run or no line at
// all: each is named, and nothing is printed that could pass for the whole run.
TEST_F(SimMergeTest, EveryFaultIsNamedAndNothingIsMerged) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        const char* said;
    };
    const std::string one = Shard("one.jsonl", {1, 3}), two = Shard("two.jsonl", {2, 4});
    {
        std::ofstream(folder / "torn.jsonl") << R"({"level":2,"policy":"greedy","seed":1,"games":5})" << "\n{\"lev";
        std::ofstream(folder / "far.jsonl") << R"({"level":9,"policy":"greedy","seed":1,"games":5})" << "\n";
        // "b.txt" stands second in "files", so a "place" of 1 does not fit it.
        std::ofstream(folder / "misplaced.jsonl")
            << R"({"level":5,"policy":"greedy","seed":1,"games":5,"file":"b.txt","place":1,"files":["a.txt","b.txt"]})"
            << "\n";
    }
    // The shards `one` and `two` together cover levels 1 to 4, so a case that lists both fails
    // only through the file added to them.
    const Case cases[] = {
        {"a missing task", {one}, "no line for level 2, 4"},
        {"a file given twice", {one, two, one}, "one.jsonl:1: level 1 again, after "},
        {"another run's line", {one, Shard("old.jsonl", {2, 4}, 7)}, "old.jsonl:1: from another run"},
        {"a torn line", {one, (folder / "torn.jsonl").string(), two}, "torn.jsonl:2: not a JSON object"},
        {"a level the game does not have", {one, two, (folder / "far.jsonl").string()}, "far.jsonl:1: \"level\" must be"},
        {"a file that is not there", {one, two, (folder / "none.jsonl").string()}, "none.jsonl: cannot be read"},
        {"a level file's line at another file's place", {(folder / "misplaced.jsonl").string()},
         "misplaced.jsonl:1: \"place\" must be the place of its \"file\" among the run's \"files\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Merge(c.files, 4), 1) << c.what;
        EXPECT_NE(err.str().find(c.said), std::string::npos) << c.what << ": " << err.str();
        EXPECT_EQ(out.str(), "") << c.what;
    }
}

}  // namespace
}  // namespace tessera
