/*
 * Presses developer keys in a headless game and compares what the game reports before and after.
 * The dump keys are checked by a round trip through a file on disk, including a dump of the wrong
 * size and a path that is no regular file. For the other keys, tables pair each key with a query
 * whose answer it should change; one helper returns the keys that had an effect and another those
 * expected to, so a single comparison serves both the player's and the developer's game. The map
 * keys are pressed before a level is opened and the level keys after.
 */
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "game_fixture.h"
#include "level/level_debugger.h"
#include "kit/windows.h"
#include "profile/init_script.h"

namespace tessera::testing {
namespace {

using DeveloperKeys = GameTest;

// A file that cannot be opened gives an empty string, so a missing dump shows up as a failed
// comparison.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(DeveloperKeys, F2DumpsTheBoardIntoTheDataFolderAndF3ReadsItBack) {
    UseLevels("merged");
    Start();
    Open(1);
    // Each row and column holds the five colours once, so the board has no run that could change
    // it.
    const std::vector<std::vector<std::string>> board = {{"1", "2", "3", "4", "5"},
                                                         {"4", "5", "1", "2", "3"},
                                                         {"2", "3", "4", "5", "1"},
                                                         {"5", "1", "2", "3", "4"},
                                                         {"3", "4", "5", "1", "2"}};
    ASSERT_EQ(game.Board(board), "");
    const std::string before = Ask({"board"});
    game.Key(Key::F2);
    const std::filesystem::path dump = LevelDebugger::File();
    ASSERT_EQ(dump.parent_path(), game.engine().config().dataDir);
    EXPECT_EQ(ReadFile(dump), "1 2 3 4 5 4 5 1 2 3 2 3 4 5 1 5 1 2 3 4 3 4 5 1 2 ");

    ASSERT_EQ(game.Board({{"1", "1", "2", "2", "3"},
                          {"3", "4", "4", "5", "5"},
                          {"1", "1", "2", "2", "3"},
                          {"3", "4", "4", "5", "5"},
                          {"1", "1", "2", "2", "3"}}),
              "");
    game.Key(Key::F3);
    EXPECT_EQ(Ask({"board"}), before);

    // A dump of a different board is refused and changes nothing.
    std::ofstream(dump) << "1 2 3";
    // The temporary stream closed at the end of its statement, so the three values are on disk
    // before the key reads them; this board has 25 cells.
    game.Key(Key::F3);
    EXPECT_EQ(Ask({"board"}), before);
}

TEST_F(DeveloperKeys, F2WritesNoDumpIntoAFifo) {
    UseLevels("merged");
    Start();
    Open(1);
    const std::filesystem::path dump = LevelDebugger::File();
    // mkfifo fails when the path already exists, so an earlier dump has to go first.
    std::filesystem::remove(dump);
    ASSERT_EQ(mkfifo(dump.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(LevelDebugger::SaveMap({1, 2, 3}, error)) << "opening a FIFO to write waits for a reader";
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    std::filesystem::remove(dump);
}

// What each developer key changes, asked the way a scenario asks.
struct KeyEffect {
    const char* key;
    Key press;
    std::vector<std::string> ask;
};
const KeyEffect kMapKeys[] = {
    {"U opens every level", Key::U, {"key", "Level.001.StarsCount"}},
    {"Q gives a life", Key::Q, {"lifes"}},
};
// The keys are pressed in this order on one open level, so each meets the effects of those before
// it.
const KeyEffect kLevelKeys[] = {
    {"L leaves one move", Key::L, {"limit"}},
    {"Space declares the board dead", Key::Space, {"window", "NoMoreMatches"}},
    {"W wins", Key::W, {"state"}},
};

class DeveloperKeysFor : public GameTest, public ::testing::WithParamInterface<bool> {
protected:
    /// Presses each key in turn; the keys that changed what they change.
    template <size_t N>
    std::vector<std::string> Press(const KeyEffect (&keys)[N]) {
        std::vector<std::string> changed;
        for (const KeyEffect& k : keys) {
            // Asked afresh for each key, so a change made by an earlier key is not credited to
            // this one.
            const std::string before = Ask(k.ask);
            game.Key(k.press);
            game.Wait(0.1);
            if (Ask(k.ask) != before) changed.push_back(k.key);
        }
        return changed;
    }
    /// The keys of `keys` when they are expected to work, else none.
    template <size_t N>
    std::vector<std::string> Working(const KeyEffect (&keys)[N]) {
        // In the player's game the list stays empty, so a key that still has an effect there is
        // named in the failure.
        std::vector<std::string> names;
        if (GetParam())
            for (const KeyEffect& k : keys) names.push_back(k.key);
        return names;
    }
};

TEST_P(DeveloperKeysFor, WorkOnlyInTheDevelopersGame) {
    const bool developer = GetParam();
    game.engine().SetDeveloper(developer);
    Start();
    // Takes a life away so that Q has one to give back.
    InitScript::Instance->SpendLife(1);
    EXPECT_EQ(Press(kMapKeys), Working(kMapKeys));
    Open(1);
    game.Key(Key::F2);
    EXPECT_EQ(std::filesystem::exists(LevelDebugger::File()), developer) << "F2 dumps the board";
    EXPECT_EQ(Press(kLevelKeys), Working(kLevelKeys));
}

INSTANTIATE_TEST_SUITE_P(PlayerAndDeveloper, DeveloperKeysFor, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Developer" : "Player"; });

}  // namespace
}  // namespace tessera::testing
