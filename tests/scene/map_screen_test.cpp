/*
 * Runs the real map scene and checks what a player sees and can do there: markers, camera limits,
 * top bar, scenery, dragging, choosing a level and the walking figure. Progress goes in through
 * the profile store, usually before Start, and comes out as stars, locks and the level the figure
 * stands on. Setting the Map state again after changing the store stands for coming back from a
 * level, and the waits give the camera and the figure game time to move.
 */
#include "scene/map_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "level/game_fixture.h"
#include "kit/windows.h"
#include "map/levels_map.h"
#include "map/map_camera.h"
#include "map/path.h"
#include "map/waypoints_mover.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "platform/widget.h"
#include "scene/map_layout.h"

namespace tessera {
namespace {

using testing::GameTest;

struct Shape {
    int width, height;
};
// From the tallest phone to a landscape window.
const Shape kShapes[] = {{1080, 2340}, {1080, 2400}, {1080, 1920}, {720, 1280}, {1536, 2048}, {1920, 1080}};
// Several tests count on this number: the markers, the path points, the map height and the last
// level to be unlocked. It has to change together with the set of level files.
constexpr int kShippedLevels = 60;

// Pads the level to three digits, as the stored keys are written: level 7 gives
// "Level.007.StarsCount" and level 41 gives "Level.041.StarsCount".
std::string StarsKey(int level) {
    char key[32];
    std::snprintf(key, sizeof key, "Level.%03d.StarsCount", level);
    return key;
}

// The accessors look the objects up afresh on every call and dereference them unchecked, so a test
// has to call Start before using them.
class MapScreen : public GameTest {
protected:
    Camera& camera() { return *Camera::main(); }
    MapCamera& mapCamera() { return *camera().gameObject().GetComponent<MapCamera>(); }
    LevelsMap& map() { return *LevelsMap::_instance; }
    // The size is set before the state, so the map opens at the new shape instead of being resized
    // while it is open. The short wait lets the camera settle before it is measured.
    void Show(Shape shape) {
        game.engine().SetScreenSize(shape.width, shape.height);
        level().gameStatus(GameState::Map);
        game.Wait(0.1);
    }
    // Runs one frame per event, so a drag reaches the game as a series of moves spread over time
    // and not as one jump.
    void Send(InputEvent::Type type, Vec2 where) {
        game.engine().input().Queue({type, where});
        game.Wait(1.0 / 60);
    }
};

TEST_F(MapScreen, EveryLevelFileHasANumberedMarkerOnTheTrailInOrder) {
    Start();
    const auto markers = map().GetMapLevels();
    ASSERT_EQ(markers.size(), size_t(kShippedLevels));
    // Marker order, number, object name, label and path position must all agree, because the
    // figure walks along the path while levels are chosen by marker.
    const Path& path = *map().WaypointsMover->Path;
    ASSERT_EQ(path.count(), kShippedLevels);
    for (int i = 0; i < kShippedLevels; ++i) {
        EXPECT_EQ(markers[size_t(i)]->Number, i + 1);
        EXPECT_EQ(markers[size_t(i)]->gameObject().name, "Level" + std::to_string(i + 1));
        const GameObject* label = markers[size_t(i)]->gameObject().FindChild("Number/Text");
        ASSERT_TRUE(label && label->GetComponent<Text>());
        EXPECT_EQ(label->GetComponent<Text>()->text, std::to_string(i + 1));
        EXPECT_EQ(path.IndexOf(markers[size_t(i)]->PathPivot.get()), i);
    }
    EXPECT_TRUE(path.IsCurved);
    EXPECT_EQ(map().TranslationType, TranslationType::Walk);
    EXPECT_FALSE(map().IsConfirmationEnabled);
}

TEST_F(MapScreen, AtEveryShapeTheViewStaysOnTheArtAndSeesThePathWhole) {
    Start();
    const float top = map_layout::MapHeight(kShippedLevels);
    for (Shape shape : kShapes) {
        Show(shape);
        // Asks for places far below and far above the map, and one between, each well off to the
        // side. The frame that follows lets the camera apply its limits before its edges are
        // compared with the art.
        for (float y : {-100.0f, 20.0f, 1000.0f}) {
            mapCamera().SetPosition({50, y});
            game.Wait(1.0 / 60);
            const Vec3 at = camera().transform().position();
            const float h = camera().orthographicSize, w = camera().HalfWidth();
            const std::string where = std::to_string(shape.width) + "x" + std::to_string(shape.height);
            EXPECT_GE(at.y - h, -1e-4f) << where;
            EXPECT_LE(at.y + h, top + 1e-4f) << where;
            EXPECT_LE(at.x + w, map_layout::kArtHalfWidth) << where;
            EXPECT_GE(at.x - w, -map_layout::kArtHalfWidth) << where;
            // A view narrower than the strip can't show both of its edges at once, so the whole
            // path is required only from this width up.
            if (w >= map_layout::kStripHalfWidth) {
                EXPECT_LE(at.x - w, -map_layout::kStripHalfWidth) << where;
                EXPECT_GE(at.x + w, map_layout::kStripHalfWidth) << where;
            }
        }
    }
}

TEST_F(MapScreen, AWindowResizedOnTheMapShowsWhatTheMapOpenedAtThatSizeShows) {
    Start();
    for (Shape shape : kShapes) {
        Show(shape);
        // What the map shows when opened at this shape is the reference. The detour through
        // 720x1280 then leaves a different size behind, and the return changes the screen size
        // alone, without setting the state again. For 720x1280 itself the detour changes nothing,
        // so that round checks that the view holds still.
        const float opened = camera().orthographicSize;
        const Vec3 openedAt = camera().transform().position();
        Show({720, 1280});
        game.engine().SetScreenSize(shape.width, shape.height);
        game.Wait(0.1);
        const std::string where = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        EXPECT_FLOAT_EQ(camera().orthographicSize, opened) << where;
        EXPECT_NEAR(camera().transform().position().x, openedAt.x, 1e-4f) << where;
        EXPECT_NEAR(camera().transform().position().y, openedAt.y, 1e-4f) << where;
    }
}

TEST_F(MapScreen, TheTopBarShowsBothCountersWholeAtEveryShape) {
    Start();
    for (Shape shape : kShapes) {
        Show(shape);
        const std::string where = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        // Gives the lower left and upper right corners in screen pixels. A corner with no screen
        // point is reported as a failure and replaced by zero, so the remaining checks can still
        // run.
        auto box = [&](const char* name) {
            GameObject* o = GameObject::Find(std::string("LevelsMap/MapHud/TopBar/") + name);
            EXPECT_TRUE(o) << name;
            auto low = ScreenPointOf(*o, {0, 0}), high = ScreenPointOf(*o, {1, 1});
            EXPECT_TRUE(low && high) << name;
            return std::pair{low.value_or(Vec2{}), high.value_or(Vec2{})};
        };
        const auto lives = box("LifesPlate"), gems = box("GemsPlate");
        for (auto [low, high] : {lives, gems}) {
            EXPECT_GE(low.x, 0) << where;
            EXPECT_LE(high.x, float(shape.width)) << where;
            EXPECT_LE(high.y, float(shape.height)) << where;
        }
        EXPECT_LT(lives.second.x, gems.first.x) << where << ": the plates must not meet";
        for (const char* inside : {"Countdown", "Lifes"}) {
            const auto [low, high] = box(inside);
            EXPECT_GE(low.x, lives.first.x) << where << " " << inside;
            EXPECT_LE(high.x, lives.second.x) << where << " " << inside;
        }
        const auto [low, high] = box("Gems");
        EXPECT_GE(low.x, gems.first.x) << where;
        EXPECT_LE(high.x, gems.second.x) << where;
    }
}

TEST_F(MapScreen, EveryTenLevelsStandOnTheirLandscapeAndTheLastTwentyOnTheHighlands) {
    Start();
    const GameObject* scenery = GameObject::Find("LevelsMap/Scenery");
    ASSERT_TRUE(scenery);
    // The landscape whose strip lies under a marker, by the art it shows.
    auto groundUnder = [&](const MapLevel& marker) {
        // Tiles are matched by height alone. The lower edge belongs to a tile and the upper one
        // does not, so a marker exactly on a seam counts for the landscape above it. Sprites
        // without the land prefix are passed over.
        const float y = marker.transform().position().y;
        for (const GameObject* tile : scenery->children()) {
            const auto* picture = tile->GetComponent<SpriteRenderer>();
            const float middle = tile->transform().position().y, half = picture->size.y / 2;
            if (picture->sprite && picture->sprite->name.rfind("map_land_", 0) == 0 && y >= middle - half &&
                y < middle + half)
                return picture->sprite->name;
        }
        // A marker over no landscape gives a readable mismatch in the comparison below.
        return std::string("nothing");
    };
    // The markers are spaced evenly over the whole map, so the first of a stretch may stand just
    // below the edge of its landscape.
    auto art = [](int level) { return "map_land_" + std::to_string(std::min((level - 1) / 10 + 1, 5)); };
    for (const MapLevel* marker : map().GetMapLevels()) {
        const int n = marker->Number;
        const std::string under = groundUnder(*marker);
        // Excuses just the first level of a stretch, and just for the landscape directly before
        // its own: level 11 may stand on picture 1 or 2, while level 12 must stand on 2.
        if (n % 10 == 1 && n > 1 && under == art(n - 1)) continue;
        EXPECT_EQ(under, art(n)) << "level " << n;
    }
}

TEST_F(MapScreen, AProfileThatFinishedTheFirstFortyKeepsItsStarsAndGoesOnToLevel41) {
    // Gives one to three stars in turn, levels 1, 2 and 3 getting 2, 3 and 1, so every one of the
    // forty counts as finished and a mixed-up level would show.
    for (int level = 1; level <= 40; ++level) store().SetInt(StarsKey(level), level % 3 + 1);
    Start();
    for (int level = 1; level <= 40; ++level) {
        // Checked both on the marker and in the store, so starting the game must neither misread
        // nor rewrite old progress.
        EXPECT_EQ(map().GetLevel(level)->StarsCount, level % 3 + 1) << level;
        EXPECT_EQ(store().GetInt(StarsKey(level)), level % 3 + 1) << level;
    }
    EXPECT_FALSE(map().GetLevel(41)->Lock->activeSelf());
    EXPECT_TRUE(map().GetLevel(42)->Lock->activeSelf());
    EXPECT_EQ(map().CharacterLevel->Number, 41);
    // The last level opens as the others do.
    for (int level = 41; level <= kShippedLevels - 1; ++level) store().SetInt(StarsKey(level), 1);
    level().gameStatus(GameState::Map);
    game.Wait(0.1);
    EXPECT_FALSE(map().GetLevel(kShippedLevels)->Lock->activeSelf());
    // Long enough for the figure to pass all nineteen steps from level 41 to level 60.
    game.Wait(30);
    EXPECT_EQ(map().CharacterLevel->Number, kShippedLevels) << "the figure walks on to the last level";
}

TEST_F(MapScreen, AMouseDragScrollsTheMapAndChoosesNothing) {
    Start();
    const float before = camera().transform().position().y;
    const Vec2 middle{360, 640};
    // Ten moves of 30 pixels each follow the press. Screen y grows upward, so subtracting moves
    // the pointer down.
    Send(InputEvent::Type::PointerDown, middle);
    for (int step = 1; step <= 10; ++step)
        Send(InputEvent::Type::PointerMove, middle - Vec2{0, 30.0f * float(step)});
    const float dragged = camera().transform().position().y;
    // The pointer went 300 pixels down, so the map went with it and the view climbed.
    EXPECT_NEAR(dragged - before, 300 / camera().PixelsPerUnit(), 1e-3f);
    // Released exactly where the last move ended, so any further climb comes from the glide and
    // not from the pointer.
    Send(InputEvent::Type::PointerUp, middle - Vec2{0, 300});
    game.Wait(1);
    EXPECT_GT(camera().transform().position().y, dragged) << "the map glides on after release";
    EXPECT_FALSE(IsWindowOpen(kCanvasGlobal, "MenuPlay"));
}

TEST_F(MapScreen, ChoosingAnOpenMarkerOpensMenuPlayAndTheFigureWalksThere) {
    // Six finished levels open the seventh, which is where the figure starts. The fixed "00" in
    // the key is enough because these levels have one digit.
    for (int level = 1; level <= 6; ++level)
        store().SetInt("Level.00" + std::to_string(level) + ".StarsCount", 2);
    Start();
    ASSERT_EQ(map().CharacterLevel->Number, 7);
    ASSERT_EQ(game.Marker(3), "");
    game.Wait(0.5);
    EXPECT_TRUE(IsWindowOpen(kCanvasGlobal, "MenuPlay"));
    // The chosen level is already stored half a second after the click, while the figure's arrival
    // is checked only after a longer wait.
    EXPECT_EQ(store().GetInt("OpenLevel"), 3);
    game.Wait(5);
    EXPECT_EQ(map().CharacterLevel->Number, 3);
    EXPECT_EQ(map().WaypointsMover->transform().position().xy(),
              map().GetLevel(3)->transform().position().xy());
    // With six levels finished, 7 is the furthest open one, so 9 is locked. The click itself still
    // has to succeed.
    ASSERT_EQ(game.Marker(9), "");
    EXPECT_EQ(map().CharacterLevel->Number, 3) << "a locked marker moves nobody";
}

TEST_F(MapScreen, MarkersShowTheStoredStarsAndTheMapComesBackWithWhatALevelEarnedAndOpened) {
    store().SetInt("Level.001.StarsCount", 3);
    store().SetInt("Level.002.StarsCount", 1);
    Start();
    // Gold stars seen under the marker, whichever display shows them.
    auto stars = [&](int level) {
        // Each renderer adds one if its sprite is the gold star, and one without a sprite adds
        // nothing.
        int shown = 0;
        for (SpriteRenderer* r :
             map().GetLevel(level)->gameObject().GetComponentsInChildren<SpriteRenderer>())
            shown += r->sprite && r->sprite->name == "star";
        return shown;
    };
    EXPECT_EQ(stars(1), 3);
    EXPECT_EQ(stars(2), 1);
    EXPECT_EQ(stars(3), 0);
    EXPECT_FALSE(map().GetLevel(3)->Lock->activeSelf());
    EXPECT_TRUE(map().GetLevel(4)->Lock->activeSelf());
    // Plays out a win without playing: the level is opened, its stars are written to the store,
    // and the map is shown again.
    Open(3);
    store().SetInt("Level.003.StarsCount", 2);
    level().gameStatus(GameState::Map);
    game.Wait(0.1);
    EXPECT_EQ(stars(3), 2);
    EXPECT_FALSE(map().GetLevel(4)->Lock->activeSelf());
    // The figure walks on from where it stood to the level the win opened.
    EXPECT_EQ(map().CharacterLevel->Number, 3);
    // The figure's level changes on arrival, not on departure, so it still reads 3 while the walk
    // to 4 is under way.
    EXPECT_TRUE(map().WaypointsMover->_isRunning);
    game.Wait(2);
    EXPECT_EQ(map().CharacterLevel->Number, 4);
    EXPECT_EQ(map().WaypointsMover->transform().position().xy(),
              map().GetLevel(4)->transform().position().xy());
    // Showing the map again with nothing new opened leaves it standing.
    level().gameStatus(GameState::Map);
    // Read straight after the state is set, with no frame between, so a walk begun by showing the
    // map would be seen at once.
    EXPECT_FALSE(map().WaypointsMover->_isRunning);
}

}  // namespace
}  // namespace tessera
