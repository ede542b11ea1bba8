#include "tools/sim_workers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <stdexcept>

namespace tessera {
namespace {

TEST(SimWorkers, AResultCrossesThePipeWhole) {
    // The violation holds quotes and a line break, which must be escaped for the result to stay on
    // one line.
    SimGameResult sent{.won = true, .stars = 3, .score = 4321, .leftOnWin = 4, .movesMade = 16, .wallSeconds = 0.0125,
                       .violation = "a \"quoted\"\nline", .moves = {{1, 2, "right"}, {0, 5, "down"}}};
    const std::string line = EncodeSimResult(17, sent);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    size_t index = 0;
    SimGameResult got;
    ASSERT_TRUE(DecodeSimResult(line, index, got));
    EXPECT_EQ(index, 17u);
    EXPECT_EQ(got.won, sent.won);
    EXPECT_EQ(got.stars, sent.stars);
    EXPECT_EQ(got.score, sent.score);
    EXPECT_EQ(got.leftOnWin, sent.leftOnWin);
    EXPECT_EQ(got.movesMade, sent.movesMade);
    EXPECT_DOUBLE_EQ(got.wallSeconds, sent.wallSeconds);
    EXPECT_EQ(got.violation, sent.violation);
    EXPECT_EQ(got.moves, sent.moves);
    // Cut-off JSON, an array, a result with only its index and an index of the wrong type must
    // each fail.
    for (const char* broken : {"", "{", "[1,2]", R"({"i":1})", R"({"i":"x","won":true})"})
        EXPECT_FALSE(DecodeSimResult(broken, index, got)) << broken;
}

// A run of a million games a level once set up every game and made room for every result before
// playing the first (9.9 GB in 25 s): each game is set up when its turn comes and its result handed
// on at once.
TEST(SimWorkers, GamesAreSetUpInTurnAndHandedOnAsTheyEnd) {
    const auto setupOf = [](std::vector<std::string>& calls) {
        return [&calls](size_t i) {
            calls.push_back("set up " + std::to_string(i));
            return SimGameSetup{.assetRoot = TESSERA_SOURCE_ASSETS,
                                .seed = 10 + i,
                                .levels = std::string(TESSERA_TEST_DATA) + "/scenarios/levels/tiny_six"};
        };
    };
    std::vector<std::string> calls;
    std::vector<SimGameResult> alone(3);
    std::string error;
    ASSERT_TRUE(PlaySimGames(3, setupOf(calls), 1,
                             [&](size_t i, SimGameResult result) {
                                 calls.push_back("took " + std::to_string(i));
                                 alone[i] = std::move(result);
                             },
                             error));
    EXPECT_EQ(calls, (std::vector<std::string>{"set up 0", "took 0", "set up 1", "took 1", "set up 2", "took 2"}));

    // Spread over workers, each game comes back once, the same as played alone.
    std::vector<int> taken(3);
    calls.clear();
    ASSERT_TRUE(PlaySimGames(3, setupOf(calls), 2,
                             [&](size_t i, SimGameResult result) {
                                 ++taken.at(i);
                                 EXPECT_EQ(result.score, alone[i].score) << i;
                                 EXPECT_EQ(result.moves.size(), alone[i].moves.size()) << i;
                             },
                             error))
        << error;
    EXPECT_EQ(taken, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(calls.empty()) << "the workers set their games up themselves";
}

std::set<int> OpenDescriptors() {
    std::set<int> open;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        open.insert(std::stoi(entry.path().filename().string()));
    return open;
}

/// Writes `text` into the pipe a worker hands its results through: the one descriptor open for
/// writing on a pipe that was not open before the workers started.
void WriteIntoResultPipe(const std::set<int>& before, const std::string& text) {
    for (int fd : OpenDescriptors()) {
        struct stat info {};
        if (before.contains(fd) || fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode) ||
            (fcntl(fd, F_GETFL) & O_ACCMODE) != O_WRONLY)
            continue;
        ASSERT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
    }
}

// A worker that ends well but leaves games of its share unsent, or sends a line that is not the
// result due, would leave games out of the tallies unseen; one whose game throws would run on in
// the caller's code: the run fails, naming the game.
TEST(SimWorkers, AWorkerThatLeavesAGameOutFailsTheRun) {
    enum class Then { Exits, PlaysOn, Throws };
    struct Case {
        const char* what;
        const char* sent;  ///< into the pipe in place of game 3, or nothing
        Then then;         ///< what the worker does next
        const char* said;
    };
    const Case cases[] = {
        {"a line that cannot be read, then an exit", "not a result\n", Then::Exits,
         "the worker playing level 1 with seed 13 sent \"not a result\" in place of its result"},
        {"a line that cannot be read, then the rest", "{\"i\":3}\n", Then::PlaysOn,
         "the worker playing level 1 with seed 13 sent \"{\"i\":3}\" in place of its result"},
        {"an exit with a game to go", "", Then::Exits,
         "the worker playing level 1 with seed 13 exited with status 0 without handing its result over"},
        {"an exception", "", Then::Throws,
         "the worker playing level 1 with seed 13 stopped on an error (an exception) in the game"},
    };
    const pid_t parent = getpid();
    for (const Case& c : cases) {
        const std::set<int> before = OpenDescriptors();
        const auto setupOf = [&](size_t i) {
            if (getpid() != parent && i == 3) {
                WriteIntoResultPipe(before, c.sent);
                if (c.then == Then::Exits) _exit(0);
                if (c.then == Then::Throws) throw std::runtime_error("no such level");
            }
            return SimGameSetup{.assetRoot = TESSERA_SOURCE_ASSETS,
                                .seed = 10 + i,
                                .levels = std::string(TESSERA_TEST_DATA) + "/scenarios/levels/tiny_six"};
        };
        std::set<size_t> taken;
        std::string error;
        EXPECT_FALSE(PlaySimGames(4, setupOf, 2, [&](size_t i, SimGameResult) { taken.insert(i); }, error)) << c.what;
        EXPECT_EQ(error, c.said) << c.what;
        EXPECT_EQ(taken, (std::set<size_t>{0, 1, 2})) << c.what;
    }
}

}  // namespace
}  // namespace tessera
