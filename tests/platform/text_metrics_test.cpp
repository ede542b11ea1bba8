#include "platform/text_metrics.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// Every letter ten units wide, so the cases read as counts of letters.
class TextMetrics : public ::testing::Test {
protected:
    TextMetrics() {
        // Size and face are ignored, so the 32 passed throughout has no effect on the results.
        previous_ = SetTextMeasure([](std::string_view line, float, FontFace) { return float(line.size()) * 10; });
    }
    ~TextMetrics() override { SetTextMeasure(previous_); }

private:
    TextMeasure previous_;
};

TEST_F(TextMetrics, WrapsAtSpacesToFitTheWidth) {
    // A line may fill the width exactly: "Reach 3000" is 100 units and fits in 100. A word wider
    // than the limit stays whole, repeated spaces become one, and existing breaks are kept.
    const struct {
        const char* text;
        float width;
        const char* wrapped;
    } cases[] = {
        {"Reach 3000 points", 200, "Reach 3000 points"},
        {"Reach 3000 points", 100, "Reach 3000\npoints"},
        {"Collect 18 red hearts and 18 blue drops", 120, "Collect 18\nred hearts\nand 18 blue\ndrops"},
        {"Unbreakablelongword fits", 50, "Unbreakablelongword\nfits"},
        {"Two  spaces", 200, "Two spaces"},
        {"Kept\nbreak here", 200, "Kept\nbreak here"},
        {"", 100, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WrapText(c.text, 32, c.width), c.wrapped) << c.text;
}

TEST_F(TextMetrics, EvenWrapLeavesNoWordAlone) {
    // At 260 a plain wrap would fit 25 letters and leave "moves" alone. The even wrap gives lines
    // of 120 and 180; breaking after "blocks" would give 190 and 110, with a wider longest line.
    const struct {
        const char* text;
        float width;
        const char* wrapped;
    } cases[] = {
        {"Clear all 13 blocks in 22 moves", 260, "Clear all 13\nblocks in 22 moves"},
        {"Reach 3000 points", 200, "Reach 3000 points"},
        {"Unbreakablelongword fits", 50, "Unbreakablelongword\nfits"},
    };
    for (const auto& c : cases) {
        // Evening out may move a break but must not add one to text that fits or remove a needed
        // one.
        EXPECT_EQ(WrapText(c.text, 32, c.width).find('\n') != std::string::npos,
                  WrapTextEvenly(c.text, 32, c.width).find('\n') != std::string::npos);
        EXPECT_EQ(WrapTextEvenly(c.text, 32, c.width), c.wrapped) << c.text;
    }
}

TEST_F(TextMetrics, WidthIsTheWidestLine) {
    EXPECT_FLOAT_EQ(TextWidth("abc\nabcdef\nab", 32), 60);
    EXPECT_FLOAT_EQ(TextWidth("", 32), 0);
}

}  // namespace
}  // namespace tessera
