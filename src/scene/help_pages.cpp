/*
 * Keeps the help window's words and sprite names in one table and builds widgets from it.
 * BuildHelpPageContents walks the table once, making a group and a dot for each page and appending
 * both to the Tutorial in the same order, so entry n of `pages` and entry n of `dots` belong
 * together. The dots are spaced from the table's size, so they stay centred when a page is added.
 */
#include "scene/help_pages.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "level/tutorial.h"
#include "platform/game_object.h"
#include "platform/text.h"
#include "scene/ui_kit.h"

namespace tessera {

namespace {

using namespace ui_kit;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kIcon = 56;
constexpr float kRowPitch = 92;

struct Row {
    std::vector<const char*> pictures;
    const char* words;
};

struct Page {
    const char* heading;
    std::vector<Row> rows;
};

const std::vector<Page>& Pages() {
    static const std::vector<Page> pages = {
        {"Make matches",
         {{{"item_0", "item_0", "item_0"}, "Swap two pieces side by side to line up three of a colour"},
          {{"item_4"}, "A swap that makes no match goes back and costs nothing"},
          {{"goal_moves", "goal_time"}, "Meet the goal before the moves or the time run out"},
          {{"star"}, "The more points, the more stars"}}},
        {"Special pieces",
         {{{"item_1_striped_h", "item_1_striped_v"}, "Four in a line: a striped piece clears its row or column"},
          {{"item_2_package"}, "An L or a T: a package blows up all round it"},
          {{"bomb"}, "Five in a line: a colour bomb takes every piece of one colour"},
          {{"item_3_striped_h", "item_5_package"}, "Swap two specials together for a bigger blast"}}},
        {"Obstacles",
         {{{"block", "block_double"}, "Match on a block to break it; a double block takes two"},
          {{"wire"}, "A wired piece cannot be moved: match it to set it free"},
          {{"solid_block", "thriving"}, "Match beside solid and growing blocks to break them; a growing one spreads"},
          {{"undestroyable"}, "Nothing breaks these: play round them"}}},
        {"Goals",
         {{{"item_0", "item_4"}, "Collect the pieces the goal shows"},
          {{"ingredient_1", "ingredient_2"}, "Bring acorns and cherries down and out at the bottom"},
          {{"goal_blocks"}, "Clear every block from the board"},
          {{"goal_score"}, "Or simply reach the score"}}},
    };
    return pages;
}

GameObject& BuildPage(GameObject& panel, int number, const Page& page) {
    GameObject& group = Group(panel, "Page" + std::to_string(number), kCentre, {0, 20}, {560, 480});
    Label(group, "Heading", page.heading, 40, kCentre, {0, 190}, {520, 56}, Color::White(), kInk);
    // Rows step down from 110 by 92, so four rows sit at 110, 18, -74 and -166. A fifth would be
    // centred at -258, past the group's lower edge at -240.
    float y = 110;
    for (size_t r = 0; r < page.rows.size(); ++r, y -= kRowPitch) {
        const Row& row = page.rows[r];
        const std::string name = "Row" + std::to_string(r + 1);
        // Pictures side by side, centred on the picture column.
        const float step = kIcon * 0.6f;
        // Half the spread is taken off the column's middle at -205: three pictures start at -238.6
        // and step by 33.6 to -171.4. The step is less than the 56-wide icon, so neighbours
        // overlap.
        float x = -205 - step * float(row.pictures.size() - 1) / 2;
        for (size_t p = 0; p < row.pictures.size(); ++p, x += step)
            Picture(group, name + "Picture" + std::to_string(p + 1), row.pictures[p], kCentre, {x, y}, {kIcon, kIcon});
        // The words' box spans -134 to 266, just right of a three-picture row, which ends at
        // -143.4; a fourth picture would run into it.
        GameObject& words = Label(group, name, row.words, 23, kCentre, {66, y}, {400, kRowPitch - 6}, kInk, Color::Clear());
        Text& text = *words.GetComponent<Text>();
        text.wrap = true;
        text.alignment = TextAlign::Left;
    }
    return group;
}

}  // namespace

void BuildHelpPageContents(GameObject& panel, Tutorial& pages) {
    const std::vector<Page>& all = Pages();
    constexpr float kDotPitch = 34;
    // Centres the row of dots: four pages give -51, -17, 17 and 51.
    const float first = -kDotPitch * float(all.size() - 1) / 2;
    for (size_t n = 0; n < all.size(); ++n) {
        pages.pages.push_back(&BuildPage(panel, int(n + 1), all[n]));
        const Vec2 at{first + kDotPitch * float(n), -232};
        Picture(panel, "DotPlace" + std::to_string(n + 1), "page_dot", kCentre, at, {20, 20},
                Color::Bytes(120, 30, 92, 90));
        // Only this solid dot goes to the Tutorial; the fainter, smaller one at the same spot is
        // left out of `dots`.
        pages.dots.push_back(&Picture(panel, "Dot" + std::to_string(n + 1), "page_dot", kCentre, at, {24, 24},
                                      Color::Bytes(120, 30, 92)));
    }
}

}  // namespace tessera
