/*
 * Checks how a goal icon on a map marker finds its picture. The marker's name yields a level
 * number, that level's file yields the goal, and the goal selects a sprite. The first test covers
 * the name parsing alone, the second runs the whole chain on a live engine with the source assets.
 */
#include "map/map_target_icon.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace tessera {
namespace {

TEST(MapTargetIcon, ReadsTheLevelNumberFromTheMarkersName) {
    struct Case {
        const char* name;
        bool ok;
        int32_t number;
    };
    // A repeated prefix is accepted, but the rest must be a whole number from 1 up that fits 32
    // bits, so 0, -3, 12a and 99999999999 are refused.
    for (Case c :
         {Case{"Level12", true, 12}, Case{"Level1", true, 1}, Case{"LevelLevel7", true, 7},
          Case{"Level", false, 0}, Case{"Level0", false, 0}, Case{"Level-3", false, 0},
          Case{"Level12a", false, 0}, Case{"Level99999999999", false, 0}, Case{"Marker", false, 0}}) {
        int32_t number = 0;
        EXPECT_EQ(LevelNumberFromName(c.name, number), c.ok) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
    }
}

TEST(MapTargetIcon, ShowsTheGoalOfTheLevelFileAndTheClockForATimeLimit) {
    Engine engine(EngineConfig{.assetRoot = TESSERA_SOURCE_ASSETS});
    struct Case {
        const char* marker;
        const char* sprite;  // empty: no icon
    };
    const std::vector<Case> cases = {{"Level1", "score"},  {"Level3", "collect"}, {"Level8", "ingredient"},
                                     {"Level5", "blocks"}, {"Level4", "time"},    {"Level999", ""},
                                     {"Nameless", ""}};
    std::vector<SpriteRenderer*> icons;
    for (const Case& c : cases) {
        GameObject* marker = GameObject::Create(c.marker);
        // The icon hangs under the marker because the level name is the parent's, not its own.
        GameObject* icon = GameObject::Create("Goal", marker);
        icon->AddComponent<SpriteRenderer>();
        icon->AddComponent<MapTargetIcon>().targetSprite = {"score", "collect", "ingredient", "blocks",
                                                            "time"};
        icons.push_back(icon->GetComponent<SpriteRenderer>());
    }
    // Adding the sprites after the icons is early enough, since no frame has run and the icons
    // have not picked a picture yet.
    for (const char* name : {"score", "collect", "ingredient", "blocks", "time"})
        engine.sprites().Add(name, {64, 64});
    EXPECT_EQ(icons[0]->sprite, nullptr) << "the icon waits a moment before it shows";
    // Ten frames are about 0.17 s, which must be enough to cover the icon's wait.
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Sprite* shown = icons[i]->sprite;
        EXPECT_EQ(shown ? shown->name : "", cases[i].sprite) << cases[i].marker;
    }
}

}  // namespace
}  // namespace tessera
