/*
 * Drives a small level map through the static calls of LevelsMap and checks the locks, the place
 * of the figure, the announced events, the log and the stored stars. Tests put stars into the
 * in-memory store before Build or Reset, so that markers and figure start from them: a level is
 * open when the one before it has stars, and the figure starts on the highest open marker.
 * Choosing a level announces it and, unless confirmation is on, moves the figure there. A jump
 * arrives within the call, while a walk needs frames to run before the arrival is announced.
 */
#include "map/levels_map.h"

#include <gtest/gtest.h>

#include "map/map_harness.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace tessera {
namespace {

using testing::MapTest;

class LevelsMapTest : public MapTest {
protected:
    // The handlers below push into these vectors through the captured fixture. Members are built
    // in order and destroyed in reverse, so the vectors must stay declared before the
    // subscriptions to exist for as long as those do.
    std::vector<int> selected, reached;
    Event<Behaviour*, LevelReachedEventArgs>::Subscription onSelected = LevelsMap::LevelSelected.Add(
        [this](Behaviour*, LevelReachedEventArgs e) { selected.push_back(e.Number); });
    Event<Behaviour*, LevelReachedEventArgs>::Subscription onReached = LevelsMap::LevelReached.Add(
        [this](Behaviour*, LevelReachedEventArgs e) { reached.push_back(e.Number); });

    // Reads the markers in the order the map lists them, so position 0 of the result stands for
    // level 1.
    std::vector<bool> locks() const {
        std::vector<bool> out;
        for (MapLevel* marker : map->GetMapLevels()) out.push_back(marker->IsLocked);
        return out;
    }
};

TEST_F(LevelsMapTest, WithNothingStoredOnlyLevelOneIsOpenAndTheFigureStandsThere) {
    Build(4);
    EXPECT_EQ(locks(), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(map->CharacterLevel->Number, 1);
    EXPECT_EQ(figure(), pivot(1));
    EXPECT_FALSE(map->GetLevel(1)->Lock->activeSelf());
    EXPECT_TRUE(map->GetLevel(2)->Lock->activeSelf());
}

TEST_F(LevelsMapTest, LockingLooksOnlyAtTheLevelBefore) {
    // Level 3 has no stars, so level 4 is locked although it has stars of its own. Those stars
    // still open level 5, and the figure goes there, past the locked marker.
    progress->stars = {{1, 3}, {2, 1}, {4, 2}};
    Build(6);
    EXPECT_EQ(locks(), (std::vector<bool>{false, false, false, true, false, true}));
    EXPECT_EQ(map->CharacterLevel->Number, 5);
    EXPECT_EQ(figure(), pivot(5));
    // Numbers below 1 have no level before them to win and count as open.
    EXPECT_FALSE(LevelsMap::IsLevelLocked(0));
    EXPECT_FALSE(LevelsMap::IsLevelLocked(-3));
}

TEST_F(LevelsMapTest, ALockedLevelIsAnnouncedWithTheWinsThatOpenIt) {
    std::vector<int> locked;
    auto onLocked = LevelsMap::LockedLevelSelected.Add(
        [&locked](Behaviour*, LevelReachedEventArgs e) { locked.push_back(e.Number); });
    progress->stars = {{1, 3}, {2, 1}, {3, 2}};
    Build(9);
    // Wins on 1 to 3 open the levels up to 4, so 2 and 4 go to one event and 5 and 9 to the other;
    // no choice is announced by both.
    for (int level : {2, 4, 5, 9}) LevelsMap::OnLevelSelected(level);
    EXPECT_EQ(locked, (std::vector<int>{5, 9}));
    EXPECT_EQ(selected, (std::vector<int>{2, 4}));
    EXPECT_EQ(LevelsMap::LockedReason(5), "Win level 4 to open level 5");
    // The range starts at the first level not yet won, 4, and ends just before the one asked for.
    EXPECT_EQ(LevelsMap::LockedReason(9), "Win levels 4 to 8 to open level 9");
    // The store changes after Build, and the reason follows it at once: it is worked out from the
    // stars and not from the locks the markers were given. Two missing wins are joined by "and",
    // longer runs by "to".
    progress->stars = {};
    EXPECT_EQ(LevelsMap::LockedReason(3), "Win levels 1 and 2 to open level 3");
    EXPECT_EQ(LevelsMap::LockedReason(2), "Win level 1 to open level 2");
}

TEST_F(LevelsMapTest, CompletingKeepsTheHigherCountAndRefusesWhatCannotBe) {
    progress->stars = {{4, 1}, {5, 3}};
    Build(6);
    // Fewer stars than the stored three must not lower the record, and the call is no error: the
    // log checked below has no line for it.
    LevelsMap::CompleteLevel(5, 2);
    EXPECT_EQ(progress->stars[5], 3);
    LevelsMap::CompleteLevel(5, 4);
    LevelsMap::CompleteLevel(5, 0);
    // Level 2 has no stars, so level 3 is locked and the win is refused.
    LevelsMap::CompleteLevel(3);
    EXPECT_EQ(progress->stars[5], 3);
    // Looks the level up with count, because the index operator would itself add an entry for
    // level 3.
    EXPECT_EQ(progress->stars.count(3), 0u);
    EXPECT_EQ(logged, (std::vector<std::string>{"Can't complete level 5. Invalid stars count 4.",
                                                "Can't complete level 5. Invalid stars count 0.",
                                                "Can't complete locked level 3."}));
    // A first win opens the next marker at once, and the figure stays where it was.
    LevelsMap::CompleteLevel(1);
    EXPECT_EQ(progress->stars[1], 1);
    EXPECT_FALSE(map->GetLevel(2)->IsLocked);
    // Build put the figure on 6, the level opened by the stars on 5.
    EXPECT_EQ(map->CharacterLevel->Number, 6);
}

TEST_F(LevelsMapTest, ClearingForgetsOnlyLevelsWithAMarker) {
    progress->stars = {{1, 2}, {2, 2}, {9, 3}};
    Build(4);
    ASSERT_EQ(map->CharacterLevel->Number, 3);
    // The clearing covers the four markers, so the stars of level 9 survive, and the figure
    // returns to level 1.
    LevelsMap::ClearAllProgress();
    EXPECT_EQ(progress->stars, (std::map<int32_t, int32_t>{{9, 3}}));
    EXPECT_EQ(map->CharacterLevel->Number, 1);
    EXPECT_EQ(figure(), pivot(1));
}

TEST_F(LevelsMapTest, ChoosingALevel) {
    // One choice and all it should cause. The figure starts each case on level 3, so standsAt is 3
    // wherever no move takes place.
    struct Case {
        const char* name;
        TranslationType how;
        bool confirmation;
        int level;
        std::vector<int> selected, reached;
        int standsAt;
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases = {
        {"open, jump", TranslationType::Teleportation, false, 2, {2}, {2}, 2, {}},
        {"open, confirmation", TranslationType::Teleportation, true, 2, {2}, {}, 3, {}},
        {"locked, jump",
         TranslationType::Teleportation,
         false,
         4,
         {},
         {},
         3,
         {"Can't jump to locked level number 4."}},
        {"locked, walk", TranslationType::Walk, false, 4, {}, {}, 3, {"Can't go to locked level number 4."}},
        {"locked, confirmation", TranslationType::Walk, true, 4, {}, {}, 3, {}},
        {"no marker",
         TranslationType::Walk,
         false,
         12,
         {12},
         {},
         3,
         {"Can't go to level number 12: the map has no marker for it."}},
    };
    // Stars on 11 make level 12 count as open though the map has only four markers. That case
    // therefore gets past the lock, is announced as selected, and fails only for want of a marker.
    progress->stars = {{1, 1}, {2, 1}, {11, 1}};
    Build(4);
    for (const Case& c : cases) {
        // Puts the figure back on level 3 after the case before. The records are cleared after
        // this, so that only the choice itself is compared.
        map->Reset();
        map->TranslationType = c.how;
        map->IsConfirmationEnabled = c.confirmation;
        selected.clear(), reached.clear(), logged.clear();
        LevelsMap::OnLevelSelected(c.level);
        EXPECT_EQ(selected, c.selected) << c.name;
        EXPECT_EQ(reached, c.reached) << c.name;
        EXPECT_EQ(map->CharacterLevel->Number, c.standsAt) << c.name;
        EXPECT_EQ(figure(), pivot(c.standsAt)) << c.name;
        EXPECT_EQ(logged, c.logged) << c.name;
    }
}

TEST_F(LevelsMapTest, AWalkEndsOnTheMarkerAndThenTheFigureStandsThere) {
    for (bool curved : {false, true}) {
        SCOPED_TRACE(curved ? "curved" : "straight");
        progress->stars = {{1, 1}, {2, 1}, {3, 1}};
        // The map is built once. The second pass switches the same path to curved, and Reset
        // returns the figure from level 1 to level 4, the last open one.
        if (!map) Build(5, curved);
        path->IsCurved = curved;
        map->Reset();
        reached.clear();
        LevelsMap::GoToLevel(1);
        EXPECT_EQ(map->CharacterLevel->Number, 4) << "the start marker until the walk ends";
        RunFor(5);
        EXPECT_EQ(reached, std::vector<int>{1});
        EXPECT_EQ(map->CharacterLevel->Number, 1);
        EXPECT_EQ(figure(), pivot(1));
    }
}

TEST_F(LevelsMapTest, ReachingALevelWithASceneNameLoadsThatScene) {
    bool loaded = false;
    engine.scene().RegisterScene("bonus", [&] { loaded = true; });
    progress->stars = {{1, 1}};
    Build(3);
    // A jump arrives inside GoToLevel, so the event can be checked before a frame has run.
    map->TranslationType = TranslationType::Teleportation;
    map->GetLevel(2)->SceneName = "bonus";
    LevelsMap::GoToLevel(2);
    EXPECT_EQ(reached, std::vector<int>{2}) << "the arrival is still announced";
    Frames(1);
    EXPECT_TRUE(loaded);
}

TEST_F(LevelsMapTest, TheFigureGoesAtOnceWhenItHasNotBeenPlacedYet) {
    progress->stars = {{1, 1}};
    Build(3);
    // Without a current marker a walk has no start. No frames run between the call and the checks,
    // so the figure must be placed within the call.
    map->CharacterLevel = nullptr;
    LevelsMap::GoToLevel(2);
    EXPECT_EQ(reached, std::vector<int>{2});
    EXPECT_EQ(figure(), pivot(2));
    EXPECT_EQ(map->CharacterLevel->Number, 2);
}

TEST_F(LevelsMapTest, ShowingTheMapAgainEndsAWalkAtTheLastOpenLevel) {
    progress->stars = {{1, 1}, {2, 1}, {3, 1}};
    Build(5);
    LevelsMap::GoToLevel(1);
    // Far enough to have the walk from 4 to 1 under way, so that switching the map off and on
    // really interrupts it.
    Frames(10);
    root->SetActive(false);
    root->SetActive(true);
    // Gives a walk that was not ended time to arrive; the empty list then shows that it never did.
    RunFor(3);
    EXPECT_FALSE(mover->_isRunning);
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(figure(), pivot(4));
    // The interrupted walk must not block the next one, which arrives and is announced once.
    LevelsMap::GoToLevel(3);
    RunFor(3);
    EXPECT_EQ(reached, std::vector<int>{3});
}

TEST_F(LevelsMapTest, TheCameraOpensOnTheFigureInsideItsBounds) {
    progress->stars = {{1, 1}, {2, 1}, {3, 1}, {4, 1}};
    Build(6);
    // The upper bound of 4 lets the centre of the view rise no higher than 4 - 2 = 2, short of the
    // figure on level 5. Reset then places the camera anew under these bounds.
    camera->Bounds = {{-5, -1}, {5, 4}};
    map->Reset();
    const Vec3 at = Camera::main()->transform().position();
    EXPECT_FLOAT_EQ(at.y, 2.0f);  // the figure is at y 4, the view 2 high each way
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.z, -10.0f);
}

TEST_F(LevelsMapTest, StarDisplaysFollowTheCountTheStyleAndTheSwitch) {
    progress->stars = {{1, 2}};
    Build(2);
    const MapLevel& marker = *map->GetLevel(1);
    auto shown = [](const Ref<GameObject>& o) { return o->activeSelf(); };
    // Separate stars add up, so a count of two shows the first and the second. The solid display
    // has one picture for each count and shows only the one for two.
    EXPECT_EQ((std::vector<bool>{shown(marker.Star1), shown(marker.Star2), shown(marker.Star3)}),
              (std::vector<bool>{true, true, false}));
    EXPECT_EQ((std::vector<bool>{shown(marker.SolidStars0), shown(marker.SolidStars1),
                                 shown(marker.SolidStars2), shown(marker.SolidStars3)}),
              (std::vector<bool>{false, false, true, false}));
    map->SetStarsType(StarsType::Solid);
    EXPECT_FALSE(marker.StarsHoster->activeSelf());
    EXPECT_TRUE(marker.SolidStarsHoster->activeSelf());
    map->SetStarsEnabled(false);
    // A style chosen while the stars are off must not bring either display back; it takes effect
    // when they are switched on again.
    map->SetStarsType(StarsType::Separated);
    EXPECT_FALSE(marker.StarsHoster->activeSelf());
    EXPECT_FALSE(marker.SolidStarsHoster->activeSelf());
    map->SetStarsEnabled(true);
    EXPECT_TRUE(marker.StarsHoster->activeSelf());
    EXPECT_FALSE(marker.SolidStarsHoster->activeSelf());
    // The preview gives the markers 0, 1, 2, 3, 0 … stars in level order.
    EXPECT_FALSE(marker.Star1->activeSelf());
    // The store has two stars for level 1 and none for level 2, so these checks tell the preview's
    // counts from the stored ones.
    EXPECT_TRUE(map->GetLevel(2)->Star1->activeSelf());
}

}  // namespace
}  // namespace tessera
