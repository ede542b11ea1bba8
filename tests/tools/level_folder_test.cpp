/*
 * Tests the numbering of level files in a folder and the temporary sandbox in which one level is
 * tried out. Numbering goes by file names such as 3.txt and looks for the first number without a
 * regular file. The sandbox copies the lower levels from a source folder, puts the given text in
 * as its own level, and removes its folder when it is destroyed.
 */
#include "tools/level_folder.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

using LevelFolder = TempFolderTest;

// The map shows levels up to the first gap, so a new level fills the gap, not the end.
TEST_F(LevelFolder, TheNextFreeNumberIsTheFirstGap) {
    EXPECT_EQ(NextFreeLevelNumber(folder_), 1);
    for (const char* name : {"1.txt", "2.txt", "4.txt", "notes.txt"}) Write(name, "MODE 0\n");
    // Made before the first gap is filled, so it matters only once 1 to 4 exist: the answer is
    // then 5, not 6.
    fs::create_directory(folder_ / "5.txt");
    EXPECT_EQ(NextFreeLevelNumber(folder_), 3);
    Write("3.txt", "MODE 0\n");
    EXPECT_EQ(NextFreeLevelNumber(folder_), 5) << "a folder named 5.txt is no level";
    EXPECT_EQ(NextFreeLevelNumber(folder_ / "missing"), 1);
    // Tied to the assets: it holds while levels 1 to 60 are there without a gap, and must change
    // when a level is added at the end.
    EXPECT_EQ(NextFreeLevelNumber(TESSERA_SOURCE_ASSETS "/levels"), 61);
}

TEST(LevelNumberOfFile, IsTheNumberItIsNamedForWhenThatIsInTheSet) {
    struct Case {
        const char* file;
        int number;
    };
    // Names that give no number in the set yield the second argument: 42.txt is past the end,
    // 07.txt has a leading zero, and 99999999999.txt is too big for a 32-bit int. The folder in
    // front of a name does not count.
    for (const Case& c : {Case{"drafts/7.txt", 7}, Case{"1.txt", 1}, Case{"41.txt", 41}, Case{"42.txt", 41},
                          Case{"07.txt", 41}, Case{"0.txt", 41}, Case{"-3.txt", 41}, Case{"7.lvl", 41},
                          Case{"7", 41}, Case{"seven.txt", 41}, Case{"99999999999.txt", 41}})
        EXPECT_EQ(LevelNumberOfFile(c.file, 41), c.number) << c.file;
}

TEST_F(LevelFolder, ASandboxHoldsTheLevelsBeforeItsOwnAndGoesWithIt) {
    for (const char* name : {"1.txt", "2.txt", "3.txt"}) Write(name, std::string("shipped ") + name);
    std::string error;
    fs::path sandboxFolder;
    {
        const auto sandbox = LevelSandbox::Make(folder_, 3, "MODE 1\n", error);
        ASSERT_TRUE(sandbox) << error;
        // Kept outside the block because the sandbox is gone by the time its folder is looked for.
        sandboxFolder = sandbox->folder();
        EXPECT_EQ(ReadAll(sandboxFolder / "1.txt"), "shipped 1.txt");
        EXPECT_EQ(ReadAll(sandboxFolder / "2.txt"), "shipped 2.txt");
        EXPECT_EQ(ReadAll(sandboxFolder / "3.txt"), "MODE 1\n");
        EXPECT_EQ(NextFreeLevelNumber(sandboxFolder), 4);
        ASSERT_TRUE(sandbox->SetLevelText("MODE 2\n", error)) << error;
        EXPECT_EQ(ReadAll(sandboxFolder / "3.txt"), "MODE 2\n");
        EXPECT_EQ(ReadAll(folder_ / "3.txt"), "shipped 3.txt") << "the shipped level stays as it was";
    }
    EXPECT_FALSE(fs::exists(sandboxFolder));
}

TEST_F(LevelFolder, ASandboxBeyondTheShippedLevelsIsRefused) {
    Write("1.txt", "shipped");
    std::string error;
    // Level 3 needs levels 1 and 2 before it, and 2.txt does not exist, so the copying fails.
    EXPECT_FALSE(LevelSandbox::Make(folder_, 3, "MODE 1\n", error));
    EXPECT_NE(error.find("the shipped levels could not be copied into "), std::string::npos) << error;
}

}  // namespace
}  // namespace tessera
