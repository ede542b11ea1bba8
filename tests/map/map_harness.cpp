/*
 * Builds the map the tests share and redirects its two outside links: stars go to an in-memory
 * store and log lines to a list. The constructor sets up both redirections before Build makes a
 * map, and the destructor undoes them.
 */
#include "map/map_harness.h"

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/transform.h"

namespace tessera::testing {

int32_t MemoryProgress::LoadLevelStarsCount(int32_t level) {
    // A lookup that misses must not add an entry, because tests compare the whole store and count
    // its keys.
    auto it = stars.find(level);
    return it == stars.end() ? 0 : it->second;
}

MapTest::MapTest() {
    previousSink_ = SetLogSink([this](const std::string& line) { logged.push_back(line); });
    LevelsMap::OverrideMapProgressManager(progress);
}

MapTest::~MapTest() {
    // Both must be undone before the members go: the sink holds a pointer to this fixture and
    // writes to its log list.
    LevelsMap::OverrideMapProgressManager(nullptr);
    SetLogSink(previousSink_);
}

void MapTest::Build(int markers, bool curved) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().localPosition = {0, 0, -10};
    eye->AddComponent<Camera>().orthographicSize = 2;
    camera = &eye->AddComponent<MapCamera>();

    root = GameObject::Create("LevelsMap");
    // Kept inactive while it is put together, so that the map comes up with its markers, path and
    // mover already wired.
    root->SetActive(false);
    path = &GameObject::Create("Path", root)->AddComponent<Path>();
    path->IsCurved = curved;
    GameObject* levels = GameObject::Create("Levels", root);
    auto child = [](GameObject& parent, const std::string& name) {
        return GameObject::Create(name, &parent);
    };
    for (int i = 0; i < markers; ++i) {
        GameObject* o = child(*levels, "Level" + std::to_string(i + 1));
        // Markers zigzag on their way up: level 4 sits at (1, 3) and level 5 at (0, 4).
        o->transform().localPosition = {float(i % 2), float(i), 0};
        o->AddComponent<BoxCollider2D>().size = {0.8f, 0.8f};
        MapLevel& marker = o->AddComponent<MapLevel>();
        marker.Number = i + 1;
        marker.Lock = child(*o, "Lock");
        marker.PathPivot = child(*o, "Pivot");
        path->Waypoints.push_back(marker.PathPivot);
        GameObject* stars = child(*o, "Stars");
        marker.StarsHoster = stars;
        marker.Star1 = child(*stars, "Star1");
        marker.Star2 = child(*stars, "Star2");
        marker.Star3 = child(*stars, "Star3");
        GameObject* solid = child(*o, "SolidStars");
        marker.SolidStarsHoster = solid;
        marker.SolidStars0 = child(*solid, "0");
        marker.SolidStars1 = child(*solid, "1");
        marker.SolidStars2 = child(*solid, "2");
        marker.SolidStars3 = child(*solid, "3");
    }
    GameObject* figureObject = child(*root, "Character");
    mover = &figureObject->AddComponent<WaypointsMover>();
    mover->Path = path;
    mover->Speed = 2;
    map = &root->AddComponent<LevelsMap>();
    map->WaypointsMover = mover;
    map->IsGenerated = true;
    // Cleared before the map is shown, so lines logged while it comes up are kept.
    logged.clear();
    root->SetActive(true);
}

Vec2 MapTest::figure() const {
    return mover->transform().position().xy();
}

Vec2 MapTest::pivot(int level) const {
    return map->GetLevel(level)->PathPivot->transform().position().xy();
}

}  // namespace tessera::testing
