/*
 * Drives a built map through queued pointer events and checks how its markers answer. Each event
 * gets a frame of its own, so a marker's scale can be read between moving, pressing and releasing.
 * Choices arrive by another path, the LevelSelected event, whose handler collects the level
 * numbers in order. A test therefore looks at both the marker's scale and the list of choices,
 * which must stay empty when a press is refused or becomes a drag.
 */
#include "map/map_level.h"

#include <gtest/gtest.h>

#include "map/map_harness.h"
#include "platform/transform.h"

namespace tessera {
namespace {

// Marker 1 sits in the middle of the screen, marker 2 one unit (320 pixels) right of and above it.
class MapLevelTest : public testing::MapTest {
protected:
    std::vector<int> selected;
    // Declared after selected because the handler writes to it: members are built in order and
    // destroyed in reverse, so the list outlives the subscription.
    Event<Behaviour*, LevelReachedEventArgs>::Subscription onSelected = LevelsMap::LevelSelected.Add(
        [this](Behaviour*, LevelReachedEventArgs e) { selected.push_back(e.Number); });
    void Send(InputEvent::Type type, Vec2 where) {
        engine.input().Queue({type, where});
        Frames(1);
    }
    float scaleOf(int level) { return map->GetLevel(level)->transform().localScale.x; }
};

TEST_F(MapLevelTest, GrowsUnderThePointerShrinksWhilePressedAndChoosesOnRelease) {
    Build(3);
    map->TranslationType = TranslationType::Teleportation;
    Send(InputEvent::Type::PointerMove, {360, 640});
    EXPECT_FLOAT_EQ(scaleOf(1), 1.05f);
    Send(InputEvent::Type::PointerDown, {360, 640});
    EXPECT_FLOAT_EQ(scaleOf(1), 0.95f);
    Send(InputEvent::Type::PointerUp, {360, 640});
    EXPECT_FLOAT_EQ(scaleOf(1), 1.0f);
    EXPECT_EQ(selected, std::vector<int>{1});
}

TEST_F(MapLevelTest, AHoveredMarkerThatIsSwitchedOffGoesBackToItsOwnScale) {
    Build(2);
    map->GetLevel(1)->transform().localScale = {2, 2, 1};
    // The saved scale is set along with the current one because hovering starts from it: 2 × 1.05
    // gives the 2.1 below, and switching the marker off returns it to 2.
    map->GetLevel(1)->_originalScale = {2, 2, 1};
    Send(InputEvent::Type::PointerMove, {360, 640});
    EXPECT_FLOAT_EQ(scaleOf(1), 2.1f);
    MapLevel* marker = map->GetLevel(1);
    marker->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(marker->transform().localScale.x, 2.0f);
}

TEST_F(MapLevelTest, APressOnALockedMarkerChoosesNothingAndSaysWhyTheFigureStays) {
    Build(2);
    Send(InputEvent::Type::PointerDown, {680, 960});
    Send(InputEvent::Type::PointerUp, {680, 960});
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(logged, std::vector<std::string>{"Can't go to locked level number 2."});
}

TEST_F(MapLevelTest, DraggingTheMapFromAMarkerIsNoChoice) {
    Build(2);
    Send(InputEvent::Type::PointerDown, {360, 640});
    // Two moves of 60 pixels carry the map 120 up, from 640 to 760. The release is over the marker
    // again, so position alone cannot tell this drag from a click.
    Send(InputEvent::Type::PointerMove, {360, 700});
    Send(InputEvent::Type::PointerMove, {360, 760});
    // The map followed the pointer, so the marker is under it again as it lets go.
    Send(InputEvent::Type::PointerUp, {360, 760});
    EXPECT_TRUE(selected.empty());
}

TEST_F(MapLevelTest, WithClicksOffMarkersNeitherReactNorChoose) {
    Build(2);
    map->IsClickEnabled = false;
    Send(InputEvent::Type::PointerDown, {360, 640});
    // Checked before the release, because afterwards the scale would be 1 even with clicks on.
    EXPECT_FLOAT_EQ(scaleOf(1), 1.0f);
    Send(InputEvent::Type::PointerUp, {360, 640});
    EXPECT_TRUE(selected.empty());
}

}  // namespace
}  // namespace tessera
