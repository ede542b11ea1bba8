/*
 * Checks how the edit command turns its argument into a level file and a level number, and how it
 * refuses bad arguments. The first test calls ResolveEditedLevel directly on a folder of its own;
 * the second goes through RunCommandLine.
 */
#include "tools/edit_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "temp_folder.h"
#include "tools/cli.h"

namespace tessera {
namespace {

using EditCommandTest = TempFolderTest;

// N picks a shipped level or the next one to come, a file any level, nothing a new level.
TEST_F(EditCommandTest, ChoosesTheFileAndTheNumberItPlaysAs) {
    // With levels 1 to 3 present, 4 is the next free number that the cases below expect.
    for (int n = 1; n <= 3; ++n) Write(std::to_string(n) + ".txt", "MODE 0\n");
    struct Case {
        std::string choice;
        // Empty where the path must come back just as it was given, outside the folder.
        std::string file;
        int number;
    };
    // A path to a level in the folder keeps that level's number, 2 here, while a file from
    // elsewhere plays as the next free one, 4.
    const Case cases[] = {
        {"", "4.txt", 4},
        {"2", "2.txt", 2},
        {"4", "4.txt", 4},
        {(folder_ / "2.txt").string(), "2.txt", 2},
        {"/elsewhere/draft.txt", "", 4},
    };
    for (const Case& c : cases) {
        std::filesystem::path file;
        int number = 0;
        std::string error;
        ASSERT_TRUE(ResolveEditedLevel(c.choice, folder_, file, number, error)) << c.choice << ": " << error;
        EXPECT_EQ(file, c.file.empty() ? std::filesystem::path(c.choice) : folder_ / c.file) << c.choice;
        EXPECT_EQ(number, c.number) << c.choice;
    }
    std::filesystem::path file;
    int number = 0;
    std::string error;
    // Level 5 would leave a gap after 3, so it is refused.
    EXPECT_FALSE(ResolveEditedLevel("5", folder_, file, number, error));
    EXPECT_EQ(error, "tessera edit: there is no level 5; the levels are 1 to 3, and 4 makes a new one.");
    EXPECT_FALSE(ResolveEditedLevel("0", folder_, file, number, error));
}

TEST(EditCommand, BadUsageIsOneSentenceAndExitsTwo) {
    // The first list spells out its type so that the bare braces after it can be converted to the
    // same one.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"edit", "3", "4"}, {"edit", "--fast"}, {"edit", "--jobs", "0"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine(args, out, err), 2) << args[1];
        const std::string said = err.str();
        EXPECT_EQ(said.rfind("tessera: ", 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

}  // namespace
}  // namespace tessera
