/*
 * Lays out a small sprite library as gallery pages and checks the draw commands without drawing
 * them. Each page size gets its own layout, whose sprites and texts are counted over all pages
 * together, so a sprite missing or repeated on a later page is noticed.
 */
#include "tools/sprite_gallery.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/sprite.h"

namespace tessera {
namespace {

SpriteLibrary Library() {
    SpriteLibrary library;
    // Twelve names begin with "item", while the three added below each have a first word of their
    // own; the group headings depend on these numbers.
    for (int i = 0; i < 6; ++i) {
        library.Add("item_" + std::to_string(i), {80, 80});
        library.Add("item_" + std::to_string(i) + "_striped_h", {80, 80});
    }
    // This picture is larger than the 300 by 300 page, so it fits there only when scaled down.
    library.Add("background_1", {720, 1280});
    library.Add("outline_straight", {8, 82});
    library.Add("bomb", {80, 80});
    return library;
}

TEST(SpriteGallery, EverySpriteShowsOnceWithItsNameAndNothingLeavesThePage) {
    SpriteLibrary library = Library();
    for (auto [width, height] : {std::pair{1080, 1920}, std::pair{300, 300}}) {
        std::vector<DrawList> pages = BuildGalleryPages(library, width, height);
        std::map<std::string, int> shown, named;
        for (const DrawList& page : pages)
            for (const DrawCommand& c : page.commands()) {
                if (c.sprite) ++shown[c.sprite->name];
                if (c.kind == DrawCommand::Kind::Text) ++named[c.text];
                // Positions are centres, so half the size is taken off or added to reach an edge;
                // half a pixel is allowed for rounding.
                EXPECT_GE(c.center.x - c.size.x / 2, -0.5f);
                EXPECT_LE(c.center.x + c.size.x / 2, float(width) + 0.5f);
                EXPECT_GE(c.center.y - c.size.y / 2, -0.5f) << c.text;
                EXPECT_LE(c.center.y + c.size.y / 2, float(height) + 0.5f) << c.text;
            }
        for (const auto& [name, sprite] : library.all()) {
            // A name that was never drawn reads as 0 from the map and fails here.
            EXPECT_EQ(shown[name], 1) << name;
            EXPECT_EQ(named[name], 1) << name;
        }
        EXPECT_EQ(named["item (12)"], 1) << "grouped by the first word of the name";
        EXPECT_EQ(named["others (3)"], 1) << "words with one sprite share a group";
        if (width == 300) {
            EXPECT_GT(pages.size(), 1u);
        }
    }
}

}  // namespace
}  // namespace tessera
