/*
 * Runs LoadCheckedSprites over folders of SVG files and checks the two things it fills: a sprite
 * library and a list of error strings. Small broken files are written into the per-test scratch
 * folder beside copies of a good marker, while one test reads the shipped sprites instead.
 */
#include "platform/sdl/sprite_check.h"

#include <fstream>

#include "sdl_test_support.h"

namespace tessera {
namespace {

using namespace tessera::testing;

class SpriteCheckTest : public ScratchTest {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // folder is loaded.
    void Write(const std::string& name, const std::string& text) { std::ofstream(scratch / name) << text; }
};

TEST_F(SpriteCheckTest, EveryBrokenSpriteIsNamedAndTheGoodOnesLoad) {
    std::filesystem::copy_file(kData / "marker.svg", scratch / "good.svg");
    Write("unclosed.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><g><rect width='10' height='10'/></svg>");
    Write("words_only.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><text x='0' y='9'>7</text></svg>");
    Write("sizeless.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='10' height='10'/></svg>");
    Write("not_svg.svg", "just some words");
    Write("notes.txt", "not a sprite at all, and not looked at");

    SpriteLibrary library;
    std::vector<std::string> errors;
    LoadCheckedSprites(scratch, library, errors);

    ASSERT_EQ(errors.size(), 4u);
    for (const char* bad : {"unclosed.svg", "words_only.svg", "sizeless.svg", "not_svg.svg"}) {
        int naming = 0;
        // Each match adds 1, so a file reported twice fails just as one left out does.
        for (const std::string& e : errors) naming += e.find(bad) != std::string::npos;
        EXPECT_EQ(naming, 1) << bad;
    }
    EXPECT_TRUE(library.all().count("good"));
}

TEST_F(SpriteCheckTest, ManyBrokenSpritesAreNamedOnceEachInTheOrderOfTheirNames) {
    // More sprites than the check has threads, good and broken in turn.
    std::vector<std::string> expected;
    for (char letter = 'a'; letter <= 't'; ++letter) {
        // In ASCII 'a' is 97, so odd letters (a, c, ... s) get the good marker and even ones (b,
        // d, ... t) a broken file, ten of each.
        const std::string name(1, letter);
        if (letter % 2) {
            std::filesystem::copy_file(kData / "marker.svg", scratch / (name + ".svg"));
            continue;
        }
        Write(name + ".svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><text>7</text></svg>");
        expected.push_back((scratch / (name + ".svg")).string() + ": draws nothing (only shapes the game cannot draw?)");
    }
    // Repeated because threads may finish in a different order each run, while the errors must
    // still come in name order.
    for (int run = 0; run < 3; ++run) {
        SpriteLibrary library;
        std::vector<std::string> errors;
        LoadCheckedSprites(scratch, library, errors);
        EXPECT_EQ(errors, expected);
        // All twenty are expected, so a sprite that draws nothing is reported yet stays in the
        // library.
        EXPECT_EQ(library.all().size(), 20u);
    }
}

TEST_F(SpriteCheckTest, TheShippedSpritesAllDraw) {
    SpriteLibrary library;
    std::vector<std::string> errors;
    LoadCheckedSprites(kAssets / "sprites", library, errors);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(library.all().empty());
}

TEST_F(SpriteCheckTest, AMissingFolderIsAnError) {
    SpriteLibrary library;
    std::vector<std::string> errors;
    LoadCheckedSprites(scratch / "sprites", library, errors);
    // Stops the test here on a mismatch, which keeps errors[0] below in range.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sprites"), std::string::npos);
}

}  // namespace
}  // namespace tessera
