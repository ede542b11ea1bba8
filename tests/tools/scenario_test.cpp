/*
 * Checks the text side of scenarios without starting a game: script text into commands, faults
 * into messages, comparisons, and board tokens there and back. Parsing fills a Scenario with
 * words, arguments, board rows and source lines, and an expectation is split from its arguments in
 * a second step. Number ranges are part of the messages, so a changed limit shows up here as a
 * changed text.
 */
#include "tools/scenario.h"

#include <gtest/gtest.h>

#include "tools/scenario_board.h"

namespace tessera {
namespace {

TEST(ScenarioParse, ReadsCommandsCommentsAndBoards) {
    Scenario s;
    std::string error;
    ASSERT_TRUE(ParseScenario("# a level\r\nseed 7\nstore Gems=5 Name=\"a b\" Vol=0.5\n\nboard\n0 1h #\n. B I2\nend\n"
                              "expect cell 1 0 == 1h  # the striped one\nexpect window MenuPlay == \"open\"\n",
                              "x.scn", s, error))
        << error;
    ASSERT_EQ(s.commands.size(), 5u);
    EXPECT_EQ(s.commands[0].word, "seed");
    EXPECT_EQ(s.commands[1].args[1], "Name=\"a b\"");
    EXPECT_EQ(s.commands[2].line, 5);
    ASSERT_EQ(s.commands[2].rows.size(), 2u);
    // Inside a board # is a token of its own, not the start of a comment.
    EXPECT_EQ(s.commands[2].rows[0][2], "#");
    EXPECT_EQ(s.commands[3].line, 9);
    auto e = SplitExpectation(s.commands[4].args);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->value, "open");
}

TEST(ScenarioParse, FaultsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"start\njump 3\n", "s.scn:2: there is no command \"jump\""},
        {"swap 1 2 sideways\n", "s.scn:1: \"sideways\" is not a direction: left, right, up or down"},
        {"swap 1 x up\n", "s.scn:1: usage: swap C R left|right|up|down"},
        {"key f5\n", "s.scn:1: \"f5\" is not a key: escape, space, w, l, f2, f3, u or q"},
        {"expect score 3\n", "s.scn:1: usage: expect WHAT OP VALUE (OP is == != < <= > >=)"},
        {"expect colour == 3\n", "s.scn:1: \"colour\" cannot be asked"},
        {"store Gems\n", "s.scn:1: \"Gems\" is not KEY=VALUE"},
        {"store Gems=lots\n", "s.scn:1: the value of Gems is neither a number nor a text in \"\""},
        {"board\n0 1\n0 7\nend\n", "s.scn:3: \"7\" is not a board token"},
        {"start\nboard\n0 1\n", "s.scn:2: the board block has no end"},
        {"print \"open\n", "s.scn:1: a quoted text is not closed"},
        {"wait -1\n", "s.scn:1: usage: wait SECONDS"},
        // Numbers the game cannot take are refused where they are read, never at run time.
        {"open 3000000000\n", "s.scn:1: usage: open N (1 to 9999)"},
        {"marker 0\n", "s.scn:1: usage: marker N (1 to 9999)"},
        {"seed 99999999999999999999\n", "s.scn:1: usage: seed N (0 to 4294967295)"},
        {"seed -1\n", "s.scn:1: usage: seed N (0 to 4294967295)"},
        {"swap 3000000000 1 up\n", "s.scn:1: usage: swap C R left|right|up|down (C from 0 to 8, R from 0 to 10)"},
        {"tap 1 -1\n", "s.scn:1: usage: tap C R (C from 0 to 8, R from 0 to 10)"},
        {"expect cell 1 99999999999 == 3\n", "s.scn:1: usage: cell C R (C from 0 to 8, R from 0 to 10)"},
        {"wait 99999999999\n", "s.scn:1: usage: wait SECONDS (0 to 3600)"},
        // Bad input is quoted short and printable.
        {"\x01\x02jump-jump-jump-jump-jump-jump-jump\n",
         "s.scn:1: there is no command \"??jump-jump-jump-jump-ju...\"\n"},
        {"advert watch\n", "s.scn:1: \"watch\" is not an advert outcome: finish, skip, fail or unready"},
        {"advert\n", "s.scn:1: usage: advert finish|skip|fail|unready"},
    };
    for (const Case& k : cases) {
        Scenario s;
        std::string error;
        EXPECT_FALSE(ParseScenario(k.text, "s.scn", s, error)) << k.text;
        // rfind at position 0 tests for a prefix, so "usage: wait SECONDS" also accepts a message
        // that goes on with the range. The added newline lets a case end in one to demand the
        // whole message.
        EXPECT_EQ((error + "\n").rfind(k.error, 0), 0u) << error;
    }
}

// A scenario names the cells of the largest board a level file may give (9 columns, 11 rows) and
// no others, so a cell past its edge is a fault of the line rather than of the run.
TEST(ScenarioParse, CellsReachTheLargestBoardAndNoFurther) {
    for (const char* fits : {"tap 8 10\n", "swap 8 10 up\n", "expect cell 8 10 == 0\n", "tap 0 0\n"}) {
        Scenario s;
        std::string error;
        EXPECT_TRUE(ParseScenario(fits, "s.scn", s, error)) << fits << error;
    }
    for (const char* past : {"tap 9 0\n", "tap 0 11\n", "swap 9 10 left\n", "expect cell 8 11 == 0\n"}) {
        Scenario s;
        std::string error;
        EXPECT_FALSE(ParseScenario(past, "s.scn", s, error)) << past;
        EXPECT_NE(error.find("(C from 0 to 8, R from 0 to 10)"), std::string::npos) << past << error;
    }
}

TEST(ScenarioCompare, NumbersAsNumbersTextAsText) {
    // As text "10" sorts before "9" and "2.50" differs from "2.5", so these two hold just for
    // numbers. "ten" is no number and is simply unequal.
    EXPECT_TRUE(Compare("10", CompareOp::Greater, "9"));
    EXPECT_TRUE(Compare("2.50", CompareOp::Equal, "2.5"));
    EXPECT_TRUE(Compare("Playing", CompareOp::Equal, "Playing"));
    EXPECT_TRUE(Compare("Map", CompareOp::NotEqual, "Playing"));
    EXPECT_FALSE(Compare("10", CompareOp::Equal, "ten"));
}

TEST(ScenarioBoard, TokensRoundTrip) {
    for (const char* t : {".", "#", "0", "5", "3h", "2v", "1p", "B", "I1", "I2"}) {
        auto token = ParseBoardToken(t);
        ASSERT_TRUE(token) << t;
        EXPECT_EQ(FormatBoardToken(*token), t);
    }
    for (const char* t : {"6", "3x", "I3", "b", "", "12"}) EXPECT_FALSE(ParseBoardToken(t)) << t;
}

}  // namespace
}  // namespace tessera
