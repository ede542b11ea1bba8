/*
 * Checks which background picture belongs to a level number.
 */
#include "ui/background.h"

#include <gtest/gtest.h>

#include "platform/sprite.h"

namespace tessera {
namespace {

TEST(Background, TwentyLevelsEachAndTheLastPictureBeyond) {
    const Sprite first{"first"}, second{"second"}, last{"last"};
    Background background;
    background.pictures = {&first, &second, &last};
    const struct {
        int level;
        const Sprite* shown;
    } cases[] = {{1, &first}, {20, &first}, {21, &second}, {40, &second}, {41, &last}, {60, &last}, {61, &last}, {500, &last}};
    // Levels 1 to 20 share the first picture and 21 starts the second. Level 61 would need a
    // fourth, so it keeps the last.
    for (const auto& c : cases) EXPECT_EQ(background.PictureFor(c.level), c.shown) << "level " << c.level;
    // With no pictures the answer must be null, not an access past the end.
    background.pictures.clear();
    EXPECT_EQ(background.PictureFor(1), nullptr);
}

}  // namespace
}  // namespace tessera
