// The help window's pages.
#include "level/tutorial.h"

#include "engine_fixture.h"
#include "platform/game_object.h"

namespace tessera::testing {
namespace {

// Builds a window with three pages and three dots by hand, all children of the window, and fills
// both lists in the same order, so that index n means the same page in each.
class HelpPagesTest : public EngineTest {
protected:
    HelpPagesTest() {
        GameObject* window = GameObject::Create("Tutorial");
        pages = &window->AddComponent<Tutorial>();
        for (int n = 0; n < 3; ++n) {
            pages->pages.push_back(GameObject::Create("Page" + std::to_string(n), window));
            pages->dots.push_back(GameObject::Create("Dot" + std::to_string(n), window));
        }
    }
    /// Which pages and dots are shown, as "page:dot" flags, e.g. "010:010".
    std::string Shown() const {
        std::string flags;
        for (const auto* list : {&pages->pages, &pages->dots}) {
            if (!flags.empty()) flags += ':';
            for (const Ref<GameObject>& o : *list) flags += o->activeSelf() ? '1' : '0';
        }
        return flags;
    }
    Tutorial* pages = nullptr;
};

TEST_F(HelpPagesTest, LeafStaysWithinThePagesAndShowsOnlyThePageItsDotMarks) {
    pages->Back();
    EXPECT_EQ(pages->i, 0);
    EXPECT_EQ(Shown(), "100:100");
    pages->Next();
    EXPECT_EQ(pages->i, 1);
    EXPECT_EQ(Shown(), "010:010");
    pages->Next();
    // This call is made on the last page, index 2 of three, and must neither wrap round to 0 nor
    // run past the lists.
    pages->Next();
    EXPECT_EQ(pages->i, 2);
    EXPECT_EQ(Shown(), "001:001");
}

TEST_F(HelpPagesTest, AWindowWithoutPagesStaysOnTheFirst) {
    // Both lists are empty, so a last index worked out as size minus one would be -1; the index
    // has to read 0 all the same.
    Tutorial& empty = GameObject::Create("Empty")->AddComponent<Tutorial>();
    empty.Next();
    empty.Back();
    EXPECT_EQ(empty.i, 0);
}

}  // namespace
}  // namespace tessera::testing
