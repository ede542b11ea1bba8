/*
 * Exercises the sim command from option parsing to full runs: shipped levels, level files, shards,
 * merging and the search for a move limit. Full runs go through RunCommandLine and are judged by
 * exit status and the text on both streams, while the parser and the seed rule are also called
 * directly. Runs repeat exactly for the same seed apart from wall time, so reports are compared as
 * text once that figure is cut out. Status 2 marks a bad request or an unplayable file, with
 * nothing on the output stream.
 */
#include "tools/sim_command.h"

#include "temp_folder.h"
#include "tools/cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace tessera {
namespace {

TEST(SimCommand, BadUsageIsOneSentenceAndExitsTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Exactly one of --level, --all and --file has to be given. Several cases sit one step outside
    // a range, such as 100 for 1 to 99 or shard 4/3. The last one passes the parser, whose bound
    // is 1000000, and fails later against the 60 levels there are.
    const Case cases[] = {
        {{}, "tessera: tessera sim needs one of --level N, --all or --file FILE....\n"},
        {{"--all", "--level", "3"}, "tessera: tessera sim needs one of --level N, --all or --file FILE....\n"},
        {{"--file", "a.txt", "--level", "3"}, "tessera: tessera sim needs one of --level N, --all or --file FILE....\n"},
        {{"--file"}, "tessera: --file needs a value.\n"},
        {{"--level", "3", "--tune-limit", "50"},
         "tessera: --tune-limit tunes one level file: tessera sim --file FILE --tune-limit RATE.\n"},
        {{"--file", "a.txt", "b.txt", "--tune-limit", "50"},
         "tessera: --tune-limit tunes one level file: tessera sim --file FILE --tune-limit RATE.\n"},
        {{"--file", "a.txt", "--tune-limit", "100"},
         "tessera: --tune-limit takes a whole number from 1 to 99, not \"100\".\n"},
        {{"--file", "a.txt", "--tune-limit", "50", "--json"},
         "tessera: --tune-limit prints a table of the limits it tries; it takes no --json, --markdown or --shard.\n"},
        {{"--level", "0"}, "tessera: --level takes a whole number from 1 to 1000000, not \"0\".\n"},
        {{"--all", "--games", "0"}, "tessera: --games takes a whole number from 1 to 1000000, not \"0\".\n"},
        {{"--all", "--jobs", "2000"}, "tessera: --jobs takes a whole number from 1 to 1024, not \"2000\".\n"},
        {{"--all", "--policy", "smart"}, "tessera: --policy takes random or greedy, not \"smart\".\n"},
        {{"--all", "--shard", "0/3"}, "tessera: --shard takes I/N with 1 <= I <= N <= 100000 (e.g. 3/8), not \"0/3\".\n"},
        {{"--all", "--shard", "4/3"}, "tessera: --shard takes I/N with 1 <= I <= N <= 100000 (e.g. 3/8), not \"4/3\".\n"},
        {{"--all", "--shard", "1/3x"}, "tessera: --shard takes I/N with 1 <= I <= N <= 100000 (e.g. 3/8), not \"1/3x\".\n"},
        {{"--all", "--fast"}, "tessera: tessera sim does not know \"--fast\"; see tessera sim --help.\n"},
        {{"--merge"}, "tessera: sim --merge needs the files to merge: tessera sim --merge FILE...\n"},
        {{"--level", "9999"}, "tessera sim: there is no level 9999; the levels are 1 to 60.\n"},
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
    // The numbers 7, 9, 3, 2 and 4 all differ, so a value stored in the wrong field is noticed.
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
    // With the error text appended to the report, a message printed in one run but not the other
    // also breaks the equality.
    auto run = [](const char* jobs, std::string& report) {
        std::ostringstream out, err;
        // Shard 1 of 13 takes every thirteenth level counted from 1, hence levels 1, 14, 27 and 40
        // in the check below.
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
    // The comma after the number keeps level 1 from being found inside level 14.
    for (const char* level : {"\"level\":1,", "\"level\":14,", "\"level\":27,", "\"level\":40,"})
        EXPECT_NE(alone.find(level), std::string::npos) << alone;
    EXPECT_NE(alone.find("\"games\":2,"), std::string::npos);
}

TEST(SimCommand, TakesEveryWordAfterFileForAFile) {
    SimOptions o;
    std::string error;
    ASSERT_TRUE(ParseSimOptions({"--file", "a.txt", "b.txt", "--games", "3", "--file", "c.txt"}, o, error)) << error;
    // Words are taken until the next option, and a second --file adds to the list instead of
    // replacing it.
    EXPECT_EQ(o.files, (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(o.games, 3);
    o = {};
    ASSERT_TRUE(ParseSimOptions({"--file", "a.txt", "--tune-limit", "40"}, o, error)) << error;
    EXPECT_EQ(o.tunePercent, 40);
    o = {};
    // --games takes one value, so the word after it belongs to no option and is refused.
    EXPECT_FALSE(ParseSimOptions({"--games", "3", "a.txt"}, o, error));
    EXPECT_EQ(error, "tessera sim does not know \"a.txt\"; see tessera sim --help.");
}

/// Level files for one test, beside the shipped ones.
class SimFiles : public TempFolderTest {
protected:
    static std::string Shipped(int level) {
        return std::string(TESSERA_SOURCE_ASSETS) + "/levels/" + std::to_string(level) + ".txt";
    }
};

// Wall time is the one figure that is not replayed.
std::string WithoutWallTime(const std::string& json) {
    // The comma before the figure goes too, so the line stays valid JSON; the value ends at the
    // next comma or brace.
    return std::regex_replace(json, std::regex(R"(,"ms_per_game":[^,}]*)"), "");
}

// A level file plays as the shipped level it copies does, game for game: its own number when it is
// named as that level, the next free one otherwise, which only the report's level and file show.
TEST_F(SimFiles, AFilePlaysAsTheShippedLevelItHolds) {
    // The same text under two names: copy.txt names no level and gets 61, the first number after
    // the 60 shipped; 7.txt is taken as level 7.
    const std::string copy = Write("copy.txt", ReadAll(Shipped(7)));
    const std::string named = Write("7.txt", ReadAll(Shipped(7)));
    std::ostringstream shipped, files, err;
    const std::vector<std::string> run = {"--games", "3", "--seed", "11", "--jobs", "2", "--json"};
    std::vector<std::string> args = {"sim", "--level", "7"};
    args.insert(args.end(), run.begin(), run.end());
    ASSERT_EQ(RunCommandLine(args, shipped, err), 0) << err.str();
    args = {"sim", "--file", copy, named};
    args.insert(args.end(), run.begin(), run.end());
    ASSERT_EQ(RunCommandLine(args, files, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");

    // The shipped level's line, as played from `file` as `level`, the `place`-th file of the run.
    const auto asFile = [&](std::string_view level, const std::string& file, int place) {
        std::string json = WithoutWallTime(shipped.str());
        json = std::regex_replace(json, std::regex(R"(^\{"level":7,)"), "{\"level\":" + std::string(level) + ",");
        // Two characters are cut off the end, the closing brace and the newline, so that the
        // file's name, its place and the list of files can be added before the object is closed
        // again.
        return json.substr(0, json.size() - 2) + ",\"file\":\"" + file + "\",\"place\":" + std::to_string(place) +
               ",\"files\":[\"" + copy + "\",\"" + named + "\"]}\n";
    };
    EXPECT_EQ(WithoutWallTime(files.str()), asFile("61", copy, 1) + asFile("7", named, 2));
}

// Jobs sharing a run of level files give lines that join into the whole run's, in the order of
// the files; a job's file left out, or one from a run of other files, is named instead.
TEST_F(SimFiles, ShardsOfARunOfFilesMergeIntoTheWholeRun) {
    const std::vector<std::string> levels = {Write("a.txt", ReadAll(Shipped(1))), Write("b.txt", ReadAll(Shipped(2))),
                                             Write("c.txt", ReadAll(Shipped(3)))};
    // Plays one shard and saves its lines under a name made of the file count and the shard, such
    // as 3-files-2-of-2.jsonl. The count keeps the later run over two files from overwriting the
    // second shard of the run over three.
    const auto run = [&](std::vector<std::string> files, const std::string& shard) {
        std::vector<std::string> args = {"sim", "--file"};
        args.insert(args.end(), files.begin(), files.end());
        for (const char* option : {"--games", "2", "--jobs", "2", "--json", "--shard"}) args.push_back(option);
        args.push_back(shard);
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine(args, out, err), 0) << err.str();
        return Write(std::to_string(files.size()) + "-files-" + std::regex_replace(shard, std::regex("/"), "-of-") + ".jsonl",
                     out.str());
    };
    // A failed merge gives an empty text, with the reason in err, so callers can tell it from a
    // joined report.
    const auto merge = [](std::vector<std::string> parts, std::string& err) {
        parts.insert(parts.begin(), {"sim", "--merge"});
        std::ostringstream out, errors;
        const int status = RunCommandLine(parts, out, errors);
        err = errors.str();
        return status == 0 ? WithoutWallTime(out.str()) : "";
    };
    const std::string whole = run(levels, "1/1"), first = run(levels, "1/2"), second = run(levels, "2/2");
    std::string err;
    // The parts are handed over in reverse, so the order of the files cannot come from the order
    // of the arguments.
    EXPECT_EQ(merge({second, first}, err), WithoutWallTime(ReadAll(whole))) << err;

    // Shard 1/2 played files 1 and 3; the second file is the gap the message names.
    EXPECT_EQ(merge({first}, err), "");
    EXPECT_NE(err.find("no line for file " + levels[1] + " (a task"), std::string::npos) << err;
    // This shard holds a line for b.txt, the very file missing from first, but it comes from a run
    // of two files, not three, so it must not fill the gap.
    const std::string otherRun = run({levels[0], levels[1]}, "2/2");
    EXPECT_EQ(merge({first, otherRun}, err), "");
    EXPECT_NE(err.find(otherRun + ":1: from another run"), std::string::npos) << err;
}

// Each file is checked by the game's loader before any game: the faults of every file, then exit 2.
TEST_F(SimFiles, FilesThatHoldNoPlayableLevelAreNamedByLine) {
    const std::string fewColours = Write("few.txt", "MODE 0\nSIZE 3/3\nLIMIT 0/20\nCOLOR LIMIT 2\n");
    const std::string broken = Write("broken.txt", "MODE 9\n");
    std::ostringstream out, err;
    // Shipped level 1 is playable and stands among the bad files: it is neither mentioned nor
    // played, and the faults keep the order of the arguments.
    EXPECT_EQ(RunCommandLine({"sim", "--file", fewColours, Shipped(1), broken, (folder_ / "none.txt").string()}, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), fewColours + ":4: COLOR LIMIT 2 is outside the 3-6 colours the pieces come in\n" + broken +
                             ":1: MODE 9 is no goal kind (0 score, 1 collect, 2 ingredient, 3 blocks)\n" +
                             (folder_ / "none.txt").string() + ": no such file\n");
}

// The search plays the small fixture at the limits it tries, and offers the fewest moves whose win
// rate reaches the target: the limit below it, when tried, falls short.
TEST_F(SimFiles, TuneOffersTheFewestMovesThatReachTheRate) {
    const std::string level = std::string(TESSERA_TEST_DATA) + "/tools/levels/small_score.txt";
    std::ostringstream out, err;
    ASSERT_EQ(RunCommandLine({"sim", "--file", level, "--tune-limit", "50", "--games", "10", "--jobs", "4"}, out, err), 0)
        << out.str() << err.str();
    EXPECT_EQ(err.str(), "");
    std::map<int, double> winRate;
    // A table row holds the limit, level 61, 10 games and the win rate; other lines fail the
    // pattern and are passed over.
    const std::regex row(R"(^ *(\d+) +61 +10 +([\d.]+) )");
    std::istringstream lines(out.str());
    std::string line, offer;
    while (std::getline(lines, line)) {
        if (std::smatch m; std::regex_search(line, m, row)) winRate[std::stoi(m[1])] = std::stod(m[2]);
        if (line.starts_with("Offer: ")) offer = line;
    }
    std::smatch m;
    ASSERT_TRUE(std::regex_search(offer, m, std::regex(R"(^Offer: LIMIT 0/(\d+), the fewest moves that win at least 50 %: )")))
        << out.str();
    const int offered = std::stoi(m[1]);
    // These checks come before operator[], which would add a missing limit with a rate of 0: that
    // would pass for falling short and swell the count of limits tried.
    ASSERT_TRUE(winRate.contains(offered)) << out.str();
    ASSERT_TRUE(winRate.contains(offered - 1)) << out.str();
    EXPECT_GE(winRate[offered], 50);
    EXPECT_LT(winRate[offered - 1], 50);
    EXPECT_TRUE(winRate.contains(8)) << "the search starts at the file's own limit";
    EXPECT_LE(winRate.size(), 6u) << out.str();
    // 16 is the length of the text before the limit, as with the lines MODE 0 and SIZE 3/3 and
    // their newlines: 7 + 9 bytes.
    EXPECT_EQ(ReadAll(level).find("LIMIT 0/8\n"), 16u) << "the file itself is left as it was";
}

TEST(SimCommand, GameZeroPlaysTheRunsOwnSeed) {
    // As game 0 takes the seed unchanged, the seed of a later game can be given to a new run to
    // have that seed played first.
    EXPECT_EQ(SimGameSeed(1234, 0), 1234u);
    EXPECT_NE(SimGameSeed(1234, 1), SimGameSeed(1234, 2));
}

}  // namespace
}  // namespace tessera
