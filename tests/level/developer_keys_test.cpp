/*
 * Presses F2 to write the board in play to a file and F3 to load it again, then checks that a file
 * of the wrong length leaves the board alone. Boards are compared through the text of the board
 * query.
 */
#include <fstream>
#include <sstream>

#include "game_fixture.h"
#include "level/level_debugger.h"

namespace tessera::testing {
namespace {

using DeveloperKeys = GameTest;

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
    // All 25 cells come out row by row on one line, with a space after each, the last included.
    EXPECT_EQ(ReadFile(dump), "1 2 3 4 5 4 5 1 2 3 2 3 4 5 1 5 1 2 3 4 3 4 5 1 2 ");

    // This board must differ from the dumped one, or the comparison after F3 would pass even if
    // the key did nothing.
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
    game.Key(Key::F3);
    EXPECT_EQ(Ask({"board"}), before);
}

}  // namespace
}  // namespace tessera::testing
