// The help window's pages.
#include "level/tutorial.h"

#include "engine_fixture.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/sprite.h"
#include "platform/widget.h"

namespace tessera::testing {
namespace {

// Wires a help window with one image and no pages; a test adds the sprites it needs before it
// leafs.
class HelpPagesTest : public EngineTest {
protected:
    HelpPagesTest() {
        GameObject* window = GameObject::Create("Tutorial");
        pages = &window->AddComponent<Tutorial>();
        pages->image = &GameObject::Create("Page", window)->AddComponent<Image>();
    }
    Tutorial* pages = nullptr;
};

TEST_F(HelpPagesTest, LeafStaysWithinThePagesAndShowsEachAtItsOwnSize) {
    // The widths run 400, 410, 420, so the size checked at the end can come from the third page
    // alone.
    for (int n = 0; n < 3; ++n)
        pages->sprites.push_back(&engine.sprites().Add("page" + std::to_string(n), {400.0f + 10 * n, 300}));
    pages->Back();
    EXPECT_EQ(pages->i, 0);
    pages->Next();
    EXPECT_EQ(pages->i, 1);
    EXPECT_EQ(pages->image->sprite, pages->sprites[1]);
    pages->Next();
    // One step past the last page: with three pages the index stops at 2.
    pages->Next();
    EXPECT_EQ(pages->i, 2);
    EXPECT_EQ(pages->image->sprite, pages->sprites[2]);
    EXPECT_EQ(RectTransform::Of(pages->image->gameObject()).size, (Vec2{420, 300}));
}

// With an empty list both steps must leave the index at 0 and the image without a sprite.
TEST_F(HelpPagesTest, AWindowWithoutPagesStaysOnTheFirst) {
    pages->Next();
    pages->Back();
    EXPECT_EQ(pages->i, 0);
    EXPECT_EQ(pages->image->sprite, nullptr);
}

}  // namespace
}  // namespace tessera::testing
