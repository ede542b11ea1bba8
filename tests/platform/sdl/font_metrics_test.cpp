#include "platform/sdl/font_metrics.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/sdl/text_rasters.h"
#include "platform/sdl/ttf_session.h"
#include "platform/text_metrics.h"
#include "sdl_test_support.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using namespace tessera::testing;

// Puts back whatever measure the process had, so the other tests see the one they expect.
class FontMetricsTest : public ::testing::Test {
protected:
    FontMetricsTest() : previous_(SetTextMeasure({})) {}
    ~FontMetricsTest() override { SetTextMeasure(previous_); }

private:
    TextMeasure previous_;
};

// A font that is missing, not a font, or not a file is refused with a sentence naming it (a FIFO
// in its place does not hang the game), and the measure in use stays.
TEST_F(FontMetricsTest, RefusesFontsThatCannotBeUsedAndKeepsTheMeasure) {
    const fs::path root = fs::temp_directory_path() / ("tessera-fonts-" + std::to_string(::getpid()));
    const fs::path body = GameFontFile(root, FontFace::Body), display = GameFontFile(root, FontFace::Display);
    const auto reset = [&] {
        fs::remove_all(root);
        fs::create_directories(root / "fonts");
    };
    const struct {
        std::function<void()> make;
        std::string error;
    } cases[] = {
        {[] {}, "the font " + body.string() + " cannot be read: it does not exist"},
        {[&] { std::ofstream(body) << "not a font"; }, "the font " + body.string() + " is not a usable TrueType or OpenType font"},
        {[&] { ASSERT_EQ(::mkfifo(body.c_str(), 0644), 0); }, "the font " + body.string() + " cannot be read: it is not a regular file"},
        {[&] { fs::create_directories(body); }, "the font " + body.string() + " cannot be read: it is a folder"},
        {[&] { fs::copy_file(GameFontFile(kAssets, FontFace::Body), body); },
         "the font " + display.string() + " cannot be read: it does not exist"},
    };
    for (const auto& c : cases) {
        reset();
        c.make();
        const uint64_t measuresBefore = TextMeasuresSet();
        std::string error;
        EXPECT_FALSE(InstallFontMetrics(root, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(TextMeasuresSet(), measuresBefore);
    }
    fs::remove_all(root);
}

// Layout gets the font's own width of a line at every size, however many other lines it measured
// before: the same answer the font library gives for the line, scaled from the size it measures at,
// from the fonts opened straight from their files.
TEST_F(FontMetricsTest, MeasuresEachLineAsTheFontDoesAfterManyOthers) {
    std::string error;
    ASSERT_TRUE(InstallFontMetrics(kAssets, error)) << error;
    TtfSession ttf;
    const auto fontWidth = [](FontFace face, const std::string& line) {
        const std::string file = GameFontFile(kAssets, face).string();
        TTF_Font* font = TTF_OpenFont(file.c_str(), 64);
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(font, line.c_str(), &w, &h), 0);
        TTF_CloseFont(font);
        return float(w);
    };
    const std::string lines[] = {"Level 12", "Wrong move!", "Ü 42"};
    for (int round = 0; round < 2; ++round) {
        for (const std::string& line : lines)
            for (FontFace face : {FontFace::Body, FontFace::Display}) {
                const float atMeasure = fontWidth(face, line);
                EXPECT_GT(atMeasure, 0) << line;
                EXPECT_EQ(TextWidth(line, 64, face), atMeasure) << line;
                EXPECT_EQ(TextWidth(line, 32, face), atMeasure / 2) << line;
            }
        for (int n = 0; n < 500; ++n) TextWidth("Score " + std::to_string(n), 20, FontFace(n % 2));
    }
    EXPECT_EQ(TextWidth("", 64), 0);
}

}  // namespace
}  // namespace tessera
