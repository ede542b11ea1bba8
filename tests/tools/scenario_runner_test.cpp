/*
 * Runs scenario files from a temporary folder and checks the exit status and the exact text
 * printed. Status 0 means the files played through, 1 means a command or expectation failed while
 * playing, and 2 means bad usage or a file that could not be read or parsed. Failures found in a
 * file begin with its path and line number, so the tests build the expected message from the path
 * that the file writer returns.
 */
#include "tools/scenario_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tessera {
namespace {

class ScenarioRunner : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tessera-runner-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before its path is handed out.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    int Run(std::vector<std::string> args) {
        // Both streams are members, so they are emptied first. After several runs in one test they
        // hold the text of the last one alone.
        out.str("");
        err.str("");
        return RunScenarios(args, out, err);
    }
    std::ostringstream out, err;
};

TEST_F(ScenarioRunner, PrintsAndPassesOrStopsAtTheFirstFailedExpectation) {
    // A passed expectation prints nothing, so the output is just the two answers, Map and 1.
    std::string ok = Write("ok.scn", "start\nprint state\nexpect lifes == 10\nprint key Lauched\n");
    EXPECT_EQ(Run({ok}), 0) << err.str();
    EXPECT_EQ(out.str(), "Map\n1\n");

    std::string bad = Write("bad.scn", "start\nexpect gems == 20\nexpect state == Playing\nprint score\n");
    EXPECT_EQ(Run({bad}), 1);
    EXPECT_EQ(err.str(), bad + ":3: expected state == Playing, but it is Map\n");
    EXPECT_EQ(out.str(), "");
}

TEST_F(ScenarioRunner, UsageAndUnreadableFilesExitTwo) {
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"--fast"}), 2);
    EXPECT_EQ(Run({(dir / "missing.scn").string()}), 2);
    EXPECT_NE(err.str().find("missing.scn: the scenario file cannot be read"), std::string::npos);
    // A folder or a device is no scenario: said so, rather than a silent pass or a read for ever.
    EXPECT_EQ(Run({dir.string()}), 2);
    EXPECT_EQ(err.str(), dir.string() + ": the scenario file cannot be read: it is a folder\n");
    EXPECT_EQ(Run({"/dev/zero"}), 2);
    EXPECT_EQ(err.str(), "/dev/zero: the scenario file cannot be read: it is not a regular file\n");
    // Every file is read before any plays: a fault in the second stops the first from running.
    std::string good = Write("good.scn", "start\nprint state\n");
    std::string typo = Write("typo.scn", "start\nexpectt state == Map\n");
    EXPECT_EQ(Run({good, typo}), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), typo + ":2: there is no command \"expectt\"\n");
}

TEST_F(ScenarioRunner, CommandsThatCannotBeCarriedOutNameTheirLine) {
    // These scenarios parse without fault and fail only when played, hence status 1 where a
    // misspelt command gives 2.
    std::string before = Write("before.scn", "marker 1\n");
    EXPECT_EQ(Run({before}), 1);
    EXPECT_EQ(err.str(), before + ":1: marker needs the game: put start before it\n");
    std::string locked = Write("locked.scn", "start\nopen 2\n");
    EXPECT_EQ(Run({locked}), 1);
    EXPECT_EQ(err.str(), locked + ":2: level 2 cannot be opened: its marker is locked\n");
    std::string noLife = Write("nolife.scn", "store Lauched=1 Lifes=0\nstart\nopen 1\n");
    EXPECT_EQ(Run({noLife}), 1);
    EXPECT_EQ(err.str(), noLife + ":3: level 1 cannot be opened: the player has no life to spend\n");
    std::string late = Write("late.scn", "start\nstore Gems=3\n");
    EXPECT_EQ(Run({late}), 1);
    EXPECT_EQ(err.str(), late + ":2: store must come before start\n");
}

}  // namespace
}  // namespace tessera
