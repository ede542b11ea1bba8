#pragma once
// A small level map on a headless engine: a camera with the map camera, a path of waypoints, one
// marker per waypoint (each with a lock, both star displays and its pivot), the figure with its
// walker, and the controller. Stars live in an in-memory progress store the test can read.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "map/levels_map.h"
#include "map/map_camera.h"
#include "map/path.h"
#include "map/waypoints_mover.h"

namespace tessera::testing {

class MemoryProgress : public IMapProgressManager {
public:
    std::map<int32_t, int32_t> stars;
    int32_t LoadLevelStarsCount(int32_t level) override;
    void SaveLevelStarsCount(int32_t level, int32_t starsCount) override { stars[level] = starsCount; }
    void ClearLevelProgress(int32_t level) override { stars.erase(level); }
};

class MapTest : public EngineTest {
protected:
    MapTest();
    ~MapTest() override;

    /// Builds `markers` markers one unit apart up the y axis, then shows the map.
    void Build(int markers, bool curved = false);
    /// Log lines written since the map was built.
    std::vector<std::string> logged;
    std::shared_ptr<MemoryProgress> progress = std::make_shared<MemoryProgress>();
    LevelsMap* map = nullptr;
    MapCamera* camera = nullptr;
    Path* path = nullptr;
    WaypointsMover* mover = nullptr;
    GameObject* root = nullptr;
    Vec2 figure() const;
    Vec2 pivot(int level) const;

private:
    std::function<void(const std::string&)> previousSink_;
};

}  // namespace tessera::testing
