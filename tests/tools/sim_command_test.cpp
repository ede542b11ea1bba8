#include "tools/sim_command.h"

#include "tools/cli.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace tessera {
namespace {

TEST(SimCommand, BadUsageIsOneSentenceAndExitsTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{}, "tessera: tessera sim needs either --level N or --all.\n"},
        {{"--all", "--level", "3"}, "tessera: tessera sim needs either --level N or --all.\n"},
        {{"--level", "0"}, "tessera: --level takes a whole number from 1 to 1000000, not \"0\".\n"},
        {{"--all", "--games", "0"}, "tessera: --games takes a whole number from 1 to 1000000, not \"0\".\n"},
        {{"--all", "--jobs", "2000"}, "tessera: --jobs takes a whole number from 1 to 1024, not \"2000\".\n"},
        {{"--all", "--policy", "smart"}, "tessera: --policy takes random or greedy, not \"smart\".\n"},
        {{"--all", "--shard", "0/3"}, "tessera: --shard takes I/N with 1 <= I <= N <= 100000 (e.g. 3/8), not \"0/3\".\n"},
        {{"--all", "--shard", "4/3"}, "tessera: --shard takes I/N with 1 <= I <= N <= 100000 (e.g. 3/8), not \"4/3\".\n"},
        {{"--all", "--shard", "1/3x"}, "tessera: --shard takes I/N with 1 <= I <= N <= 100000 (e.g. 3/8), not \"1/3x\".\n"},
        {{"--all", "--fast"}, "tessera: tessera sim does not know \"--fast\"; see tessera sim --help.\n"},
        {{"--merge"}, "tessera: sim --merge needs the files to merge: tessera sim --merge FILE...\n"},
        {{"--level", "9999"}, "tessera sim: there is no level 9999; the levels are 1 to 40.\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        std::vector<std::string> args{"sim"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(RunCommandLine(args, out, err), 2) << c.error;
        EXPECT_EQ(err.str(), c.error);
        EXPECT_EQ(out.str(), "");
    }
}

TEST(SimCommand, ReadsEveryOption) {
    SimOptions o;
    std::string error;
    ASSERT_TRUE(ParseSimOptions({"--all", "--games", "7", "--seed", "9", "--jobs", "3", "--policy", "random", "--json",
                                 "--shard", "2/4"},
                                o, error))
        << error;
    EXPECT_TRUE(o.all);
    EXPECT_EQ(o.games, 7);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.jobs, 3);
    EXPECT_EQ(o.policy, SimPolicy::Random);
    EXPECT_EQ(o.format, SimOptions::Format::Json);
    EXPECT_EQ(o.shardIndex, 2);
    EXPECT_EQ(o.shardCount, 4);
}

// The figures of a run depend on the seed alone, never on how many workers played it: a few levels
// of the shipped set, played in this process and by three workers, report the same.
TEST(SimCommand, SameSeedSameResultsWhateverTheJobs) {
    auto run = [](const char* jobs, std::string& report) {
        std::ostringstream out, err;
        const int status = RunCommandLine(
            {"sim", "--all", "--shard", "1/13", "--games", "2", "--seed", "5", "--json", "--jobs", jobs}, out, err);
        // Wall time is the one figure that is not replayed.
        report = std::regex_replace(out.str(), std::regex(R"("ms_per_game":[^,}]*)"), "") + err.str();
        return status;
    };
    std::string alone, shared;
    const int aloneStatus = run("1", alone);
    EXPECT_EQ(run("3", shared), aloneStatus);
    EXPECT_EQ(shared, alone);
    for (const char* level : {"\"level\":1,", "\"level\":14,", "\"level\":27,", "\"level\":40,"})
        EXPECT_NE(alone.find(level), std::string::npos) << alone;
    EXPECT_NE(alone.find("\"games\":2,"), std::string::npos);
}

TEST(SimCommand, GameZeroPlaysTheRunsOwnSeed) {
    EXPECT_EQ(SimGameSeed(1234, 0), 1234u);
    EXPECT_NE(SimGameSeed(1234, 1), SimGameSeed(1234, 2));
}

}  // namespace
}  // namespace tessera
