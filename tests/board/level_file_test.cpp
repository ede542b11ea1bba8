/*
 * Feeds level text to the loader and compares the filled settings and the report of errors and
 * warnings with expected values. Most loader tests go through one helper that takes the settings
 * by reference, so a test can load twice into the same object and see what carries over. Later
 * tests add the stricter load that also refuses unplayable levels, then the writer, whose text
 * must load back to the same level, and last the tolerant reader that picks just the goal and
 * limit kinds. Expected line numbers are worked out from the literal text, so adding a line to a
 * sample shifts them.
 */
#include "board/level_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/file_read.h"

namespace tessera {
namespace {

using namespace std::string_literals;

// A small complete level: a 3 x 2 collect level in the shape the shipped files have.
constexpr std::string_view kCollectLevel =
    "MODE 1\n"
    "SIZE 3/2\n"
    "LIMIT 0/25\n"
    "COLOR LIMIT 4\n"
    "STARS 100/200/300\n"
    "COLLECT COUNT 10/5\n"
    "COLLECT ITEMS 2/3\n"
    "10 20 50\n"
    "13 00 24\n";

// Expects text with bare newlines: a text that already had carriage returns would come out with
// two before each newline. Both branches build a std::string so that the conditional has a single
// type.
std::string WithCrLf(std::string_view text) {
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Splits each two-digit token as the level file does: 13 becomes block digit 1 and obstacle digit
// 3. The arguments are C++ integers, so 00 is an octal zero, and a token such as 08 would not
// compile; write 8 instead.
std::vector<SquareBlocks> Records(std::initializer_list<int> tokens) {
    std::vector<SquareBlocks> records;
    for (const int token : tokens)
        records.push_back({static_cast<SquareTypes>(token / 10), static_cast<SquareTypes>(token % 10)});
    return records;
}

// Holds the report by value, so a test can go on reading its error and warnings after the call
// that filled it has returned.
struct Loaded {
    bool ok;
    LevelLoadReport report;
};

// Settings are changed in place and not reset first. A test that wants creation values must pass a
// fresh object, and a test about values kept between levels passes the same one twice.
Loaded Load(LevelSettings& settings, std::string_view text) {
    Loaded loaded;
    loaded.ok = ProcessGameDataFromString(settings, text, &loaded.report);
    return loaded;
}

TEST(LevelFile, LoadsEveryField) {
    LevelSettings settings;
    const auto loaded = Load(settings, kCollectLevel);
    // The streamed text is evaluated just when the assertion fails, so the error is dereferenced
    // only on a failed load, where one is expected to be set. The same pattern is used further
    // down.
    ASSERT_TRUE(loaded.ok) << DescribeIssue(*loaded.report.error);
    EXPECT_TRUE(loaded.report.warnings.empty());
    EXPECT_EQ(settings.target, Target::COLLECT);
    EXPECT_EQ(settings.maxCols, 3);
    EXPECT_EQ(settings.maxRows, 2);
    EXPECT_EQ(settings.limitType, LIMIT::MOVES);
    EXPECT_EQ(settings.Limit, 25);
    EXPECT_EQ(settings.colorLimit, 4);
    EXPECT_EQ(settings.star1, 100);
    EXPECT_EQ(settings.star2, 200);
    EXPECT_EQ(settings.star3, 300);
    EXPECT_EQ(settings.ingrCountTarget, (std::array<int32_t, 2>{10, 5}));
    EXPECT_EQ(settings.collectItems, (std::array{CollectItems::Item2, CollectItems::Item3}));
    // MODE 1 sends the kinds of the COLLECT ITEMS line to collectItems, so the ingredient slots
    // must still be None.
    EXPECT_EQ(settings.ingrTarget, (std::array{Ingredients::None, Ingredients::None}));
    // Records run row by row from the first grid line: index 3, token 13, is the first cell of the
    // second row on this board of three columns.
    EXPECT_EQ(settings.levelSquaresFile, Records({10, 20, 50, 13, 00, 24}));
}

// Other tests lean on these numbers: an untouched Limit shows up as 30 and an untouched width as
// 9. The size is 9 by 9 while the record list is empty, so a size alone does not mean that a board
// exists.
TEST(LevelFile, StartsWithTheCreationValuesAndNoRecords) {
    const LevelSettings settings;
    EXPECT_EQ(settings.currentLevel, 1);
    EXPECT_EQ(settings.maxCols, 9);
    EXPECT_EQ(settings.maxRows, 9);
    EXPECT_EQ(settings.Limit, 30);
    EXPECT_EQ(settings.colorLimit, 0);
    EXPECT_TRUE(settings.levelSquaresFile.empty());
}

TEST(LevelFile, WindowsLineEndsLoadLikeUnixOnes) {
    LevelSettings unix, windows;
    ASSERT_TRUE(Load(unix, kCollectLevel).ok);
    // The last token of a row arrives as two digits and a carriage return, which must not count as
    // an over-long token and draw a warning. The sample has no blank lines, and it must stay so: a
    // line that holds nothing but a carriage return fails the load.
    const auto loaded = Load(windows, WithCrLf(kCollectLevel));
    ASSERT_TRUE(loaded.ok) << DescribeIssue(*loaded.report.error);
    EXPECT_TRUE(loaded.report.warnings.empty());
    EXPECT_EQ(windows.levelSquaresFile, unix.levelSquaresFile);
    EXPECT_EQ(windows.star3, unix.star3);
    EXPECT_EQ(windows.collectItems, unix.collectItems);
}

TEST(LevelFile, KeywordValuesAreTrimmedSplitAndSigned) {
    LevelSettings settings;
    // Empty pieces between slashes are dropped, so 1//60/ gives the two numbers 1 and 60. Spaces
    // around a number and a leading plus are accepted, a doubled MODE keyword still yields 3, and
    // the last line needs no newline.
    ASSERT_TRUE(
        Load(settings, "SIZE 2/1\n10 10\nLIMIT 1//60/\nSTARS  +100 / 200 /300 \nCOLOR LIMIT 5\nMODE MODE 3")
            .ok);
    EXPECT_EQ(settings.limitType, LIMIT::TIME);
    EXPECT_EQ(settings.Limit, 60);  // a colour line is no limit line
    EXPECT_EQ(settings.star1, 100);
    EXPECT_EQ(settings.star3, 300);
    EXPECT_EQ(settings.colorLimit, 5);
    EXPECT_EQ(settings.target, Target::BLOCKS);
}

TEST(LevelFile, BlankRowConsumesABoardRow) {
    LevelSettings settings;
    // The line of three spaces takes row 1 and leaves it as plain 10 cells, so 50 50 lands in row
    // 2. A line with no characters at all is different: it is dropped and takes no row.
    ASSERT_TRUE(Load(settings, "SIZE 2/3\n20 20\n   \n50 50\n").ok);
    EXPECT_EQ(settings.levelSquaresFile, Records({20, 20, 10, 10, 50, 50}));
}

TEST(LevelFile, TokensBeyondTheWidthSpillIntoTheNextRow) {
    LevelSettings settings;
    // On two columns the third token, 13, goes to index 2, the first cell of row 1, and the last
    // cell stays 10. Spilling is allowed while the cells last; running past the final cell is an
    // error instead. The COLOR LIMIT line is there so that its absence adds no warning.
    const auto loaded = Load(settings, "SIZE 2/2\nCOLOR LIMIT 4\nSTARS 1/2/3\n20 50 13\n");
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(settings.levelSquaresFile, Records({20, 50, 13, 10}));
    // The grid row is the fourth line of the text. at(0) throws on an empty list, so a missing
    // warning fails the test instead of reading past the end.
    EXPECT_EQ(loaded.report.warnings.at(0),
              (LevelLoadIssue{
                  4, "grid row has 3 tokens, the board has 2 columns: the rest spill into the next row"}));
}

TEST(LevelFile, CollectKindsBeforeTheGoalLineAreDropped) {
    LevelSettings settings;
    const auto loaded = Load(settings, "COLLECT ITEMS 2/3\nMODE 1\nSIZE 1/1\n10\nCOLLECT COUNT 5");
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(settings.collectItems, (std::array{CollectItems::None, CollectItems::None}));
    EXPECT_EQ(loaded.report.warnings.at(0).line, 1);
}

TEST(LevelFile, CollectKindsGoToTheSlotsOfTheGoal) {
    LevelSettings settings;
    // With MODE 2 ahead of it, the same COLLECT ITEMS keyword fills ingrTarget and leaves
    // collectItems alone. A single number in COLLECT COUNT is enough: slot 1 gets 3 and slot 2
    // ends at 0.
    ASSERT_TRUE(Load(settings, "MODE 2\nSIZE 1/2\nCOLLECT COUNT 3\nCOLLECT ITEMS 1/2").ok);
    EXPECT_EQ(settings.ingrTarget, (std::array{Ingredients::Ingredient1, Ingredients::Ingredient2}));
    EXPECT_EQ(settings.collectItems, (std::array{CollectItems::None, CollectItems::None}));
    EXPECT_EQ(settings.ingrCountTarget, (std::array<int32_t, 2>{3, 0}));
}

TEST(LevelFile, AbsentLinesKeepThePreviousLevelsValues) {
    LevelSettings settings;
    ASSERT_TRUE(Load(settings, kCollectLevel).ok);
    // The second text names just a size and a row, so goal, limit and colours must come through
    // from the first load on the same settings object.
    const auto loaded = Load(settings, "SIZE 2/1\n10 10\n");
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(settings.colorLimit, 4);
    EXPECT_EQ(settings.Limit, 25);
    EXPECT_EQ(settings.target, Target::COLLECT);
    EXPECT_EQ(loaded.report.warnings.at(0),
              (LevelLoadIssue{0, "no COLOR LIMIT line: the number of colours is the previous level's"}));
}

TEST(LevelFile, GridRowsBeforeSizeCountOnALaterLoad) {
    LevelSettings settings;
    ASSERT_TRUE(Load(settings, "SIZE 3/3\n10 10 10\n").ok);
    // The row ahead of SIZE is accepted because the first load left a board of 3 by 3. SIZE 2/3
    // then makes six plain cells but does not restart the row count, so 50 50 goes to indices 2
    // and 3, and rows 0 and 2 stay 10 10.
    const auto loaded = Load(settings, "20 20 20\nSIZE 2/3\n50 50\n");
    ASSERT_TRUE(loaded.ok);
    // SIZE replaced what the first row wrote; the row after it is board row 1.
    EXPECT_EQ(settings.levelSquaresFile, Records({10, 10, 50, 50, 10, 10}));
    EXPECT_EQ(loaded.report.warnings.at(0).line, 1);
}

TEST(LevelFile, FailedLoadKeepsTheLinesBeforeTheFault) {
    LevelSettings settings;
    const auto loaded = Load(settings, "SIZE 2/2\nLIMIT 1/40\nSIZE 5\nSTARS 1/2/3\n");
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(settings.Limit, 40);
    EXPECT_EQ(settings.maxCols, 2);  // the failing line itself changed nothing
    EXPECT_EQ(settings.levelSquaresFile.size(), 4u);
    EXPECT_EQ(settings.star1, 0);
}

// One row of the table of faults. The text may span several lines when the fault depends on an
// earlier one, such as a MODE that decides which kinds are valid.
struct FailingLine {
    std::string text;  ///< placed after a blank line and a good size line; its last line fails
    std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailingLine. It prints the text quoted and with escapes, which keeps carriage returns and
// newlines readable in a failure message.
void PrintTo(const FailingLine& failing, std::ostream* out) {
    *out << testing::PrintToString(failing.text);
}

class LevelFileFailingLine : public ::testing::TestWithParam<FailingLine> {};

TEST_P(LevelFileFailingLine, StopsWithItsLineNumber) {
    LevelSettings settings;
    const auto& text = GetParam().text;
    // The trailing LIMIT 0/99 is the probe: a loader that went on after the fault would leave 99
    // in Limit instead of the creation value 30.
    const auto loaded = Load(settings, "MODE 0\n\nSIZE 3/2\n" + text + "\nLIMIT 0/99\n");
    ASSERT_FALSE(loaded.ok);
    const auto line = 4 + std::count(text.begin(), text.end(), '\n');
    EXPECT_EQ(DescribeIssue(*loaded.report.error), "line " + std::to_string(line) + ": " + GetParam().error);
    EXPECT_EQ(settings.Limit, 30);  // nothing after the fault is read
}

// The cases meet a board of 3 by 2, six cells with indices 0 to 5, under MODE 0. Four tokens in
// the second row would start at index 3 and reach index 6, and seven tokens in the first row reach
// it too, so both fail instead of spilling. A number too large for 32 bits, such as 99999999999,
// is reported as no whole number and is not clamped. Tests are named by index because GoogleTest
// allows no spaces or slashes in names, so a case put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, LevelFileFailingLine,
    ::testing::Values(FailingLine{"MODE two", "MODE: \"two\" is not a whole number"},
                      FailingLine{"MODE", "MODE: \"\" is not a whole number"},
                      FailingLine{"COLOR LIMIT 4/5", "COLOR LIMIT: \"4/5\" is not a whole number"},
                      FailingLine{"LIMIT 0/99999999999", "LIMIT: \"99999999999\" is not a whole number"},
                      FailingLine{"STARS 1/+-2/3", "STARS: \"+-2\" is not a whole number"},
                      FailingLine{"SIZE 7", "SIZE needs 2 numbers separated by \"/\", found 1"},
                      FailingLine{"SIZE 0/5", "SIZE 0/5 is outside the boards the screen holds: 1-9 columns and 1-11 rows"},
                      FailingLine{"SIZE 9/33", "SIZE 9/33 is outside the boards the screen holds: 1-9 columns and 1-11 rows"},
                      FailingLine{"SIZE 10/9", "SIZE 10/9 is outside the boards the screen holds: 1-9 columns and 1-11 rows"},
                      FailingLine{"SIZE 9/12", "SIZE 9/12 is outside the boards the screen holds: 1-9 columns and 1-11 rows"},
                      FailingLine{"SIZE 31/32", "SIZE 31/32 is outside the boards the screen holds: 1-9 columns and 1-11 rows"},
                      FailingLine{"LIMIT 25", "LIMIT needs 2 numbers separated by \"/\", found 1"},
                      FailingLine{"STARS 100/200", "STARS needs 3 numbers separated by \"/\", found 2"},
                      FailingLine{"COLLECT COUNT 1/2/3", "COLLECT COUNT takes at most 2 numbers, found 3"},
                      FailingLine{"COLLECT ITEMS 1/2/3", "COLLECT ITEMS takes at most 2 numbers, found 3"},
                      FailingLine{"10 1 10", "grid token \"1\" has one character; a cell is two digits"},
                      FailingLine{"\r", "a lone carriage return reads as a grid token of one character"},
                      FailingLine{"10 10 \r",
                                  "a lone carriage return reads as a grid token of one character"},
                      FailingLine{"10 x0", "grid token \"x0\" is not two digits"},
                      FailingLine{"SIZE8/8", "grid token \"SIZE8/8\" is not two digits"},
                      FailingLine{"\t10", "grid token \"\\t10\" is not two digits"},
                      FailingLine{"10 10 10\n10 10 10 10", "grid row has 4 tokens, the board has 3 columns"},
                      FailingLine{"10 10 10 10 10 10 10", "grid row has 7 tokens, the board has 3 columns"},
                      FailingLine{"\n10\n10\n10", "grid row 3 is beyond the board's 2 rows"},
                      // Goal fields out of range: each would leave a level that never ends, a counter
                      // below zero or a sum that wraps.
                      FailingLine{"MODE 9", "MODE 9 is no goal kind (0 score, 1 collect, 2 ingredient, 3 blocks)"},
                      FailingLine{"MODE -1", "MODE -1 is no goal kind (0 score, 1 collect, 2 ingredient, 3 blocks)"},
                      FailingLine{"LIMIT 2/30", "LIMIT kind 2 is no limit kind (0 moves, 1 time)"},
                      FailingLine{"LIMIT -1/30", "LIMIT kind -1 is no limit kind (0 moves, 1 time)"},
                      FailingLine{"COLLECT COUNT -1/0", "COLLECT COUNT -1 is outside the counts 0-999"},
                      FailingLine{"COLLECT COUNT 5/1000", "COLLECT COUNT 1000 is outside the counts 0-999"},
                      FailingLine{"MODE 2\nCOLLECT COUNT 2147483647/2147483647",
                                  "COLLECT COUNT 2147483647 is outside the counts 0-999"},
                      FailingLine{"MODE 1\nCOLLECT ITEMS 1/7", "COLLECT ITEMS 7 is no colour (0 none, 1-6)"},
                      FailingLine{"MODE 1\nCOLLECT ITEMS 2147483647",
                                  "COLLECT ITEMS 2147483647 is no colour (0 none, 1-6)"},
                      FailingLine{"MODE 1\nCOLLECT ITEMS -1", "COLLECT ITEMS -1 is no colour (0 none, 1-6)"},
                      FailingLine{"MODE 2\nCOLLECT ITEMS 3",
                                  "COLLECT ITEMS 3 is no ingredient kind (0 none, 1-2)"},
                      FailingLine{"MODE 2\nCOLLECT ITEMS 1/2147483646",
                                  "COLLECT ITEMS 2147483646 is no ingredient kind (0 none, 1-2)"},
                      FailingLine{"COLLECT ITEMS 9",
                                  "COLLECT ITEMS 9 is no colour (1-6) or ingredient kind (1-2)"}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST(LevelFile, FailingLineNumbersCountDroppedLinesToo) {
    LevelSettings settings;
    const auto loaded = Load(settings, "SIZE 1/1\r\n\n\r\n10\r\n10\r\n");
    ASSERT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.report.error->line, 3);
}

TEST(LevelFile, GridRowBeforeTheFirstSizeFails) {
    LevelSettings settings;
    const auto loaded = Load(settings, "MODE 0\n10 10\nSIZE 2/2\n");
    ASSERT_FALSE(loaded.ok);
    EXPECT_EQ(*loaded.report.error, (LevelLoadIssue{2, "grid row before SIZE: no board exists yet"}));
}

TEST(LevelFile, RefusesWhatIsNotALevel) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Byte positions count from 1. MODE 0 and SIZE 1/1 with their newlines take 7 and 9 bytes, so
    // the digit is byte 17 and the NUL byte 18. The s suffix is needed there, because a plain
    // literal would end at the NUL when turned into a string. The bytes ED A0 80 encode a
    // surrogate, which UTF-8 forbids.
    const Case cases[] = {
        {"MODE 0\nSIZE 1/1\n1\0 \n"s, "not a text file: it holds a NUL byte at byte 18"},
        {"MODE 0\nSIZE 1/1\n\xC3(\n", "not a text file: it is not UTF-8 at byte 17"},
        {"MODE 0\n\xED\xA0\x80\n", "not a text file: it is not UTF-8 at byte 8"},
        {"MODE 0\nLIMIT 0/20\n", "no SIZE line: the level has no board"},
        {"", "no SIZE line: the level has no board"},
    };
    for (const auto& c : cases) {
        LevelSettings settings;
        const auto loaded = Load(settings, c.text);
        ASSERT_FALSE(loaded.ok) << c.error;
        EXPECT_EQ(*loaded.report.error, (LevelLoadIssue{0, c.error}));
        // Two of the texts contain SIZE 1/1, so a width still at 9 shows that the encoding check
        // runs over the whole text before any line takes effect.
        EXPECT_EQ(settings.maxCols, 9) << "nothing of a non-text file is read";
    }
}

TEST(LevelFile, AcceptsUtf8AndAByteOrderMark) {
    LevelSettings settings;
    // The mark has to be skipped, or the first line would not begin with its keyword. The second
    // token keeps its first two digits and the characters after them are ignored. Take care when
    // editing: a hex escape swallows any hex digits that follow, so a keyword starting with C
    // right after the mark would change the byte.
    ASSERT_TRUE(Load(settings, "\xEF\xBB\xBFSIZE 2/1\n10 10\xC3\xA9\xF0\x9F\x8D\x92\n").ok);
    EXPECT_EQ(settings.maxCols, 2);
}

TEST(LevelFile, WarnsAboutLikelyMistakes) {
    struct Case {
        std::string text;
        LevelLoadIssue warning;
    };
    const std::string head = "SIZE 2/1\n10 10\nCOLOR LIMIT 4\nSTARS 1/2/3\n";  // lines 1-4
    // The optional third value is true where the goal can never be reached, as with colour 5 under
    // COLOR LIMIT 4, and false where the level is merely odd. Columns, rows and slots in the
    // messages count from 1: token 26, the second in its row, is named column 2, row 1.
    const Case cases[] = {
        {"SIZE 2/3\n10 10\nCOLOR LIMIT 4\nSTARS 1/2/3\n",
         {1, "1 grid rows for a board of 3 rows: the rest stay plain cells"}},
        {"SIZE 2/1\n10 10\nSTARS 1/2/3\n",
         {0, "no COLOR LIMIT line: the number of colours is the previous level's"}},
        {head + "STARS 100/100/300", {5, "star thresholds 100/100/300 do not rise"}},
        {"SIZE 2/1\n10 100\nCOLOR LIMIT 4\nSTARS 1/2/3\n",
         {2, "grid token \"100\" is longer than two digits; the rest is ignored"}},
        {head + "COLLECT ITEMS 1\nMODE 0",
         {5, "COLLECT ITEMS before MODE is read for the previous level's goal kind"}},
        {head + "MODE 1\nCOLLECT COUNT 5/5\nCOLLECT ITEMS 1/5",
         {7, "COLLECT slot 2 asks for colour 5, but COLOR LIMIT 4 never spawns it", true}},
        {head + "MODE 1\nCOLLECT COUNT 0/5\nCOLLECT ITEMS 1/0",
         {7, "COLLECT slot 2 counts 5 pieces but names no colour"}},
        {head + "MODE 1\nCOLLECT COUNT 0/0", {5, "COLLECT goal with nothing to collect"}},
        {head + "MODE 3", {5, "BLOCKS goal but the board has no block layers"}},
        {"MODE 3\nSIZE 2/1\n20 26\nCOLOR LIMIT 4\nSTARS 1/2/3\n",
         {3,
          "BLOCKS goal can never be met: the block layers at column 2, row 1 lie under an undestroyable "
          "block",
          true}},
        {head + "MODE 2\nCOLLECT COUNT 0/0\nCOLLECT ITEMS 1/2",
         {5, "INGREDIENT goal without an ingredient slot"}},
        {"SIZE 2/2\n10 10\n10 10\nCOLOR LIMIT 4\nSTARS 1/2/3\nMODE 2\nCOLLECT COUNT 3/0\nCOLLECT ITEMS 2/0",
         {8, "ingredient slot 1 holds kind 2, but only kind 1 spawns from that slot", true}},
        {"MODE 2\nSIZE 3/3\n10 10 10\n16 16 16\n10 10 10\nCOLOR LIMIT 4\nSTARS 1/2/3\nCOLLECT COUNT 3/0\nCOLLECT ITEMS 1/0",
         {1,
          "INGREDIENT goal out of reach: undestroyable blocks and holes leave the ingredients that come in "
          "from the top no way down to the bottom row",
          true}},
    };
    for (const auto& c : cases) {
        LevelSettings settings;
        const auto loaded = Load(settings, c.text);
        ASSERT_TRUE(loaded.ok) << c.text;
        // Exactly one warning is allowed, so a new case must be free of side issues, such as
        // missing colours or too few grid rows, besides the one it is about.
        ASSERT_EQ(loaded.report.warnings.size(), 1u) << c.text;
        EXPECT_EQ(loaded.report.warnings[0], c.warning) << c.text;
    }
}

// Ingredients fall through holes and slide down past obstacles; only a wall of undestroyable
// blocks and holes keeps every one of them from the bottom row.
TEST(LevelFile, FindsWhetherIngredientsHaveAWayDown) {
    struct Case {
        std::string rows;
        bool wayDown;
    };
    // In the case marked "diagonally past", an ingredient enters at the top of column 2, slides
    // down to the left into column 1 and drops to the bottom. The case after it walls off the
    // bottom of columns 1 and 2. The free cell in column 3 does not help, as it lies beneath the
    // wall and cannot be reached from column 1.
    const Case cases[] = {
        {"10 10 10\n16 16 16\n10 10 10\n", false},
        {"10 10 10\n16 10 16\n10 10 10\n", true},   // a gap in the wall
        {"10 10 10\n16 00 16\n10 10 10\n", true},   // straight down through a hole
        {"10 10 00\n16 16 00\n10 10 00\n", false},  // a hole is no cell to slide into
        {"10 10 10\n16 16 14\n10 10 10\n", true},   // a solid block is knocked away in time
        {"10 10 10\n10 10 10\n16 16 16\n", false},  // the bottom row itself walled off
        {"10 10 10\n10 10 00\n16 16 00\n", true},   // a column's bottom is its lowest cell
        {"10 10 10\n", false},                           // one row: ingredients never start there
        {"10 10 10\n16 16 16\n10 10 10\n10 10 10\n", false},  // the first board's luck below a wall
        {"16 10 10\n10 16 16\n10 10 10\n", true},   // in at the top of column 2, and diagonally past
        {"16 10 10\n10 16 16\n16 16 10\n", false},
    };
    for (const Case& c : cases) {
        // Counts newlines, so each grid must end with one. Without it SIZE would be a row short
        // and the COLOR LIMIT text would run on into the last row.
        const int rows = int(std::count(c.rows.begin(), c.rows.end(), '\n'));
        // Slot 1 asks for kind 1, which that slot does spawn, and slot 2 is unused. That leaves
        // the shape of the board as the reason for an unplayable verdict.
        const std::string text = "MODE 2\nSIZE 3/" + std::to_string(rows) + "\n" + c.rows +
                                 "COLOR LIMIT 4\nSTARS 1/2/3\nCOLLECT COUNT 3/0\nCOLLECT ITEMS 1/0\n";
        LevelSettings settings;
        const auto loaded = Load(settings, text);
        ASSERT_TRUE(loaded.ok) << c.rows;
        // Null means that no issue in the report makes the level unplayable, so the message is
        // read only after a null check.
        const LevelLoadIssue* stop = loaded.report.Unplayable();
        EXPECT_EQ(stop == nullptr, c.wayDown) << c.rows << (stop ? stop->message : "");
    }
}

// What reads well but cannot be played is refused where the game and check-level load it.
TEST(LevelFile, RefusesLevelsTheGameCannotPlay) {
    struct Case {
        std::string colors, limit, stars, grid;  ///< lines 3-5 and the grid from line 6
        LevelLoadIssue error;
    };
    // Sound values for the lines a case does not test. Each case replaces one of them, so the
    // refusal can be pinned on that line.
    const std::string colors = "COLOR LIMIT 4", limit = "LIMIT 0/20", stars = "STARS 100/200/300";
    const std::string grid = "10 10 10\n10 00 00";
    const std::string noRoom =
        "the board has no room for a move: no three cells in a line that hold pieces with a free piece "
        "beside them to swap in";
    const Case cases[] = {
        {"COLOR LIMIT 2",
         limit,
         stars,
         grid,
         {3, "COLOR LIMIT 2 is outside the 3-6 colours the pieces come in"}},
        {"COLOR LIMIT 7",
         limit,
         stars,
         grid,
         {3, "COLOR LIMIT 7 is outside the 3-6 colours the pieces come in"}},
        {"COLOR LIMIT 2147483647",
         limit,
         stars,
         grid,
         {3, "COLOR LIMIT 2147483647 is outside the 3-6 colours the pieces come in"}},
        {"COLOR LIMIT -3",
         limit,
         stars,
         grid,
         {3, "COLOR LIMIT -3 is outside the 3-6 colours the pieces come in"}},
        {"MODE 0", limit, stars, grid, {0, "no COLOR LIMIT line: the level needs 3-6 colours"}},
        {colors, "LIMIT 0/0", stars, grid, {4, "LIMIT 0 is outside 1-999 moves"}},
        {colors, "LIMIT 0/-2147483648", stars, grid, {4, "LIMIT -2147483648 is outside 1-999 moves"}},
        {colors, "LIMIT 1/2147483647", stars, grid, {4, "LIMIT 2147483647 is outside 1-999 seconds"}},
        {colors, limit, "STARS 0/1/2", grid, {5, "star threshold 0 is outside 1-10000000 points"}},
        {colors,
         limit,
         "STARS 1/2/2147483647",
         grid,
         {5, "star threshold 2147483647 is outside 1-10000000 points"}},
        {colors,
         limit,
         "STARS -2147483648/2/3",
         grid,
         {5, "star threshold -2147483648 is outside 1-10000000 points"}},
        // Boards on which no move can ever be made: each would be reshuffled for ever.
        {colors, limit, stars, "10 00 10\n00 10 00", {2, noRoom}},
        {colors, limit, stars, "10 10 10\n00 00 00", {2, noRoom}},
        {colors, limit, stars, "10 10 10\n16 00 16", {2, noRoom}},
        // Pieces cannot start under a solid, undestroyable or thriving block, and a caged piece cannot
        // be swapped: none of these makes the fourth piece of a first move.
        {colors, limit, stars, "10 10 10\n00 00 14", {2, noRoom}},
        {colors, limit, stars, "10 10 10\n00 17 00", {2, noRoom}},
        {colors, limit, stars, "10 10 10\n13 13 13", {2, noRoom}},
        {colors, limit, stars, "14 14 14\n10 10 10", {2, noRoom}},
        {colors, limit, stars, "13 13 13\n13 13 13", {2, noRoom}},
    };
    for (const auto& c : cases) {
        const std::string text =
            "MODE 0\nSIZE 3/2\n" + c.colors + "\n" + c.limit + "\n" + c.stars + "\n" + c.grid;
        LevelSettings settings;
        LevelLoadReport report;
        // Reading the text succeeds, and the report argument may be left out. This shows that the
        // refusal on the next call comes from the playability checks and not from the parser.
        EXPECT_TRUE(ProcessGameDataFromString(settings, text)) << "the file itself reads: " << text;
        EXPECT_FALSE(LoadPlayableLevel(settings, text, &report)) << text;
        ASSERT_TRUE(report.error) << text;
        EXPECT_EQ(*report.error, c.error) << text;
    }
    // The least room there is: a line of three and one free piece beside it, which may be a plain
    // cell whose obstacle digit is never read; the line itself may hold caged pieces and block layers.
    for (const std::string& room : {grid, "10 10 10\n00 66 00"s, "10 00\n10 10\n10 00"s, "13 10 53\n00 20 00"s,
                                    "10 10 10 10\n00 00 00 00"s, "24 10 24\n10 10 10"s}) {
        LevelSettings settings;
        // The width comes from the first newline: a cell takes two digits and a separator, so a
        // row of three ends at index 8, and 8 / 3 + 1 is 3. With two cells it is 5 / 3 + 1 = 2.
        // The rows have no final newline, hence the 1 added to the newline count.
        const std::string text = "MODE 0\nSIZE " + std::to_string(room.find('\n') / 3 + 1) + "/" +
                                 std::to_string(std::count(room.begin(), room.end(), '\n') + 1) + "\n" +
                                 colors + "\n" + limit + "\n" + stars + "\n" + room;
        LevelLoadReport report;
        EXPECT_TRUE(LoadPlayableLevel(settings, text, &report)) << text << "\n"
                                                                << DescribeIssue(*report.error);
    }
}

TEST(LevelFile, SameIngredientInBothSlotsSpawnsAsOne) {
    LevelSettings settings;
    // Slot 2 repeats kind 1. Unlike kind 2 in slot 1, which is reported as unplayable, this
    // pairing must draw no warning at all.
    const auto loaded =
        Load(settings,
             "MODE 2\nSIZE 2/2\n10 10\n10 10\nCOLOR LIMIT 4\nSTARS 1/2/3\nCOLLECT COUNT 2/2\nCOLLECT ITEMS 1/1");
    ASSERT_TRUE(loaded.ok);
    EXPECT_TRUE(loaded.report.warnings.empty());
}

TEST(LevelFile, ReportDescribesOnlyTheLatestLoad) {
    LevelSettings settings;
    LevelLoadReport report;
    // One report object serves both loads, so the second has to clear the error left by the first,
    // not just add to the report.
    ASSERT_FALSE(ProcessGameDataFromString(settings, "SIZE 1", &report));
    ASSERT_TRUE(ProcessGameDataFromString(settings, kCollectLevel, &report));
    EXPECT_FALSE(report.error);
    EXPECT_TRUE(report.warnings.empty());
}

TEST(LevelFile, CountsOneLayerPerBlockAndTwoPerDoubleBlock) {
    LevelSettings settings;
    ASSERT_TRUE(Load(settings, "SIZE 4/2\n20 50 24 53\n10 00 57 30\n").ok);
    // The tens digit decides: 20 and 24 give one layer each, 50, 53 and 57 two each, and 10, 00
    // and 30 none, which makes 8. Obstacles on top change nothing.
    EXPECT_EQ(CountBlockLayers(settings), 1 + 2 + 1 + 2 + 2);
}

// The shipped files are laid out exactly as the writer lays a level out, so each one comes back
// byte for byte: a level opened and saved unchanged in the editor leaves its file as it was.
TEST(LevelWriter, GivesBackEveryShippedLevelByteForByte) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TESSERA_SOURCE_ASSETS) / "levels")) {
        // The read is capped at 1 << 20 bytes, and its problem text is shown if it fails.
        const FileRead file = ReadRegularFile(entry.path(), 1 << 20);
        ASSERT_TRUE(file.ok()) << entry.path() << ": " << file.problem;
        // Fresh for each file, so that a file lacking a line cannot pass on values left by the
        // file before it.
        LevelSettings settings;
        LevelLoadReport report;
        ASSERT_TRUE(LoadPlayableLevel(settings, file.bytes, &report)) << entry.path() << ": " << DescribeIssue(*report.error);
        EXPECT_EQ(WriteLevelText(settings), file.bytes) << entry.path();
        ++files;
    }
    // Keeps the test from passing on an empty or mostly empty folder, where the loop would check
    // little or nothing.
    EXPECT_GE(files, 60);
}

// Files written by hand may be spaced, ordered and ended as the loader allows; what the writer makes
// of them loads to the same level, and writing that again changes nothing.
TEST(LevelWriter, WritesWhatLoadsToTheSameLevelAgain) {
    // The second text gathers oddities: a byte order mark, a third number after SIZE, a signed
    // MODE, a blank line, loose spacing and the token 89, whose digits must survive the round
    // trip.
    const std::string cases[] = {
        WithCrLf(kCollectLevel),
        "\xEF\xBB\xBFSIZE  4 / 2 / 7\nMODE +2\nCOLLECT COUNT 3\nCOLLECT ITEMS 1\nLIMIT 1/90\nCOLOR LIMIT 5\n"
        "STARS 1/2/3\n\n  10   00 17 16 \n89 13 04 24\n",
        // A score level drops its goal kinds: they are written as 0/0.
        "MODE 0\nSIZE 3/3\nLIMIT 0/9\nCOLOR LIMIT 3\nSTARS 5/6/7\nCOLLECT COUNT 2/0\nCOLLECT ITEMS 4/5\n10 10 10\n",
    };
    for (const std::string& text : cases) {
        LevelSettings first, second;
        ASSERT_TRUE(Load(first, text).ok) << text;
        const std::string written = WriteLevelText(first);
        const auto again = Load(second, written);
        ASSERT_TRUE(again.ok) << written;
        // Equal text also covers the fields that have no check of their own, such as the limit,
        // the stars and the number of colours.
        EXPECT_EQ(WriteLevelText(second), written);
        EXPECT_EQ(second.levelSquaresFile, first.levelSquaresFile) << written;
        EXPECT_EQ(second.ingrTarget, first.ingrTarget) << written;
        EXPECT_EQ(second.ingrCountTarget, first.ingrCountTarget) << written;
    }
}

TEST(LevelWriter, WritesEveryFieldAsTheShippedFilesDo) {
    LevelSettings settings;
    settings.target = Target::INGREDIENT;
    settings.maxCols = 3;
    settings.maxRows = 2;
    // The hole is given as 0 but must be written as 00, because a one-character token would fail
    // to load.
    settings.levelSquaresFile = Records({10, 0, 24, 50, 13, 17});
    settings.limitType = LIMIT::TIME;
    settings.Limit = 75;
    settings.colorLimit = 5;
    settings.star1 = 1000;
    settings.star2 = 2000;
    settings.star3 = 3500;
    settings.ingrCountTarget = {4, 2};
    settings.ingrTarget = {Ingredients::Ingredient1, Ingredients::Ingredient2};
    settings.collectItems = {CollectItems::Item6, CollectItems::Item6};  // not this goal's: not written
    EXPECT_EQ(WriteLevelText(settings),
              "MODE 2\nSIZE 3/2\nLIMIT 1/75\nCOLOR LIMIT 5\nSTARS 1000/2000/3500\nCOLLECT COUNT 4/2\n"
              "COLLECT ITEMS 1/2\n10 00 24\n50 13 17\n");
}

TEST(LevelGoalIcon, ReadsOnlyGoalAndLimitKinds) {
    LevelGoalIcon icon;
    // The full loader would stop at the broken line and at the lack of a grid it can use; this
    // reader passes over what it does not need. COLOR LIMIT stands first to show that it is not
    // taken for LIMIT.
    ReadGoalIconFromString(icon, WithCrLf("COLOR LIMIT 5\nMODE 2\nSIZE 9/9\nLIMIT 1/60\nbroken line\n"));
    EXPECT_EQ(icon.target, Target::INGREDIENT);
    EXPECT_EQ(icon.limitType, LIMIT::TIME);
}

TEST(LevelGoalIcon, KeepsItsValuesWhenNothingIsRead) {
    // Both start values differ from kind 0, so a failed number stored as 0, or COLOR LIMIT 0/0
    // mistaken for a limit line, would show.
    LevelGoalIcon icon{Target::BLOCKS, LIMIT::TIME};
    ReadGoalIconFromString(icon, "SIZE 9/9\nMODE x\nLIMIT\nCOLOR LIMIT 0/0\n");
    EXPECT_EQ(icon.target, Target::BLOCKS);
    EXPECT_EQ(icon.limitType, LIMIT::TIME);
}

}  // namespace
}  // namespace tessera
