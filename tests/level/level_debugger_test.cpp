/*
 * Checks the text form of a board dump: entries survive being written and parsed again, and text
 * that doesn't fit the board is refused with an exact message.
 */
#include "level/level_debugger.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(LevelDebugger, DumpRoundTripsOnTheBoardsSize) {
    std::vector<int> entries = {-1, 0, 3, 5, 2, 1};  // a 3 x 2 board
    std::string text = LevelDebugger::Format(entries);
    EXPECT_EQ(text, "-1 0 3 5 2 1 ");
    std::vector<int> back;
    std::string error;
    // The 3 is the number of columns and the 6 the number of cells.
    ASSERT_TRUE(LevelDebugger::Parse(text, 3, 6, back, error)) << error;
    EXPECT_EQ(back, entries);
    // One row a line reads the same.
    ASSERT_TRUE(LevelDebugger::Parse("-1 0 3\r\n5 2 1\r\n", 3, 6, back, error)) << error;
    EXPECT_EQ(back, entries);
}

TEST(LevelDebugger, RefusesDumpsThatDoNotFitTheBoard) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each line starts at its own row's first cell. In "1 2 3 4\n5 6" the first line runs on into
    // cell 3, where the second line begins, so that cell would be filled twice.
    const Case cases[] = {
        {"1 2 3 4 5 6 7", "the dump has more entries than the board has cells (6)"},
        {"1 2 3 4 5", "the dump has no entry for cell 5 of 6"},
        {"1 2 x 4 5 6", "line 1: \"x\" is not a whole number"},
        {"1 2 3 4\n5 6", "line 2 gives cell 3 a second entry"},
        {"", "the dump has no entry for cell 0 of 6"},
        {"99999999999999999999 1 2 3 4 5", "line 1: \"99999999999999999999\" is not a whole number"},
    };
    for (const Case& k : cases) {
        std::vector<int> out;
        std::string error;
        EXPECT_FALSE(LevelDebugger::Parse(k.text, 3, 6, out, error)) << k.text;
        EXPECT_EQ(error, k.error);
    }
}

}  // namespace
}  // namespace tessera
