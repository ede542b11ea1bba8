#include "scene/map_screen.h"

#include <string>
#include <vector>

#include "level/flow_rules.h"
#include "map/levels_map.h"
#include "map/map_camera.h"
#include "map/map_level.h"
#include "map/map_target_icon.h"
#include "map/path.h"
#include "map/waypoints_mover.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "scene/map_figure.h"
#include "scene/map_hud.h"
#include "scene/map_layout.h"
#include "scene/map_scenery.h"
#include "scene/screens_ahead.h"
#include "scene/ui_kit.h"
#include "ui/map_level_number.h"

namespace tessera {

namespace {

using namespace map_layout;

// Drawing order on the map, back to front.
enum Order { kTrail = 5, kMarker = 10, kLockLook = 11, kPadlock = 12, kStars = 13, kNumber = 14, kGoal = 15 };

constexpr float kMarkerSize = 2 * kMarkerHalfSize;
constexpr float kStarSize = 0.32f;

/// Keeps the map's view made for the screen of the moment, as the map would open on it: the
/// orthographic size for the screen's shape, and bounds of all the art's height and a width that
/// centres any view wide enough for the path. Checked every frame, as a window may be resized at
/// any time, but worked out only when the screen's size changed.
class MapViewFit : public Behaviour {
public:
    float height = 0;
    int levels = 0;
    void OnEnable() override {
        // The map opens with the size for the screen it opens on (the controller sets it).
        fitWidth_ = fitHeight_ = 0;
        Fit();
    }
    void Update() override { Fit(); }

private:
    void Fit() {
        Camera* camera = Camera::main();
        MapCamera* mapCamera = camera ? camera->gameObject().GetComponent<MapCamera>() : nullptr;
        const Engine& engine = Engine::Get();
        if (!mapCamera || (engine.screenWidth() == fitWidth_ && engine.screenHeight() == fitHeight_)) return;
        const bool resized = fitWidth_ > 0;
        const float oldHalfHeight = camera->orthographicSize;
        fitWidth_ = engine.screenWidth();
        fitHeight_ = engine.screenHeight();
        if (resized) camera->orthographicSize = MapOrthographicSize(fitWidth_, fitHeight_);
        const float half = RoamHalfWidth(camera->HalfWidth());
        const float oldFloor = mapCamera->Bounds.min.y;
        const float floor = ViewFloor(2 * camera->orthographicSize, levels);
        mapCamera->Bounds = {{-half, floor}, {half, height}};
        if (!resized) return;
        // A view resting on the map's bottom or top edge stays on it, as the map opened at this
        // size shows it; elsewhere its middle stays where the player left it.
        constexpr float kOnEdge = 1e-3f;
        float y = camera->transform().localPosition.y;
        if (y - oldHalfHeight <= oldFloor + kOnEdge) y = floor + camera->orthographicSize;
        else if (y + oldHalfHeight >= height - kOnEdge) y = height - camera->orthographicSize;
        mapCamera->SetPosition({camera->transform().localPosition.x, y});
    }
    int fitWidth_ = 0, fitHeight_ = 0;  ///< the screen the view was made for; 0 until the map opens
};

int CountLevels() {
    int count = 0;
    while (count < kMapMarkers && Engine::Get().resources().LoadText("Levels/" + std::to_string(count + 1)))
        ++count;
    return count;
}

GameObject& Sprite(GameObject& parent, std::string name, std::string_view sprite, Vec2 at, Vec2 size,
                   int order) {
    GameObject* o = GameObject::Create(std::move(name), &parent);
    o->transform().localPosition = {at.x, at.y, 0};
    AddSprite(*o, sprite, order).size = size;
    return *o;
}

/// The number over the button, on a small canvas of its own so it grows and shrinks with it. The
/// label reads its number from the marker's name; only the font size is chosen here, to fit.
void NumberLabel(GameObject& marker, int number) {
    GameObject* label = GameObject::Create("Number", &marker);
    label->transform().localScale = {1 / kPixelsPerUnit, 1 / kPixelsPerUnit, 1};
    auto& canvas = label->AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::WorldSpace;
    canvas.sortingOrder = kNumber;
    canvas.raycastEnabled = false;
    ui_kit::Display(ui_kit::Label(*label, "Text", "", number < 100 ? 42 : 34, {0.5f, 0.5f}, {0, 4}, {90, 50}))
        .AddComponent<MapLevelNumber>();
}

constexpr float kStarStep = 0.31f;

/// Star `index` of a row of `count` centred under the button, on a shallow arc.
Vec2 StarPlace(int index, int count) {
    const float x = (float(index) - float(count - 1) / 2) * kStarStep;
    return {x, -0.04f + 0.06f * (x / kStarStep) * (x / kStarStep)};
}

GameObject& StarsHoster(GameObject& marker, const char* name) {
    GameObject* hoster = GameObject::Create(name, &marker);
    hoster->transform().localPosition = {0, -0.52f, 0};
    return *hoster;
}

/// Three places, each star shown once it is earned.
void SeparatedStars(GameObject& marker, MapLevel& level) {
    GameObject& hoster = StarsHoster(marker, "Stars");
    level.StarsHoster = &hoster;
    Ref<GameObject>* stars[3] = {&level.Star1, &level.Star2, &level.Star3};
    for (int s = 0; s < 3; ++s)
        *stars[s] = &Sprite(hoster, "Star" + std::to_string(s + 1), "star", StarPlace(s, 3),
                            {kStarSize, kStarSize}, kStars);
}

/// One picture per count, its stars centred under the button; none for no stars.
void SolidStars(GameObject& marker, MapLevel& level) {
    GameObject& hoster = StarsHoster(marker, "SolidStars");
    level.SolidStarsHoster = &hoster;
    Ref<GameObject>* pictures[4] = {&level.SolidStars0, &level.SolidStars1, &level.SolidStars2,
                                    &level.SolidStars3};
    for (int count = 0; count < 4; ++count) {
        GameObject* picture = GameObject::Create("SolidStars" + std::to_string(count), &hoster);
        for (int s = 0; s < count; ++s)
            Sprite(*picture, "Star" + std::to_string(s + 1), "star", StarPlace(s, count),
                   {kStarSize, kStarSize}, kStars);
        *pictures[count] = picture;
    }
}

MapLevel& Marker(GameObject& levels, Path& path, int number, Vec2 at) {
    GameObject* marker = GameObject::Create("Level" + std::to_string(number), &levels);
    marker->transform().localPosition = {at.x, at.y, 0};
    AddSprite(*marker, "map_marker", kMarker).size = {kMarkerSize, kMarkerSize};
    marker->AddComponent<BoxCollider2D>().size = {kMarkerSize, kMarkerSize};
    MapLevel& level = marker->AddComponent<MapLevel>();
    level.Number = number;
    marker->AddComponent<PreparesLevelWindow>();

    GameObject* pivot = GameObject::Create("PathPivot", marker);
    level.PathPivot = pivot;
    path.Waypoints.push_back(pivot);

    GameObject& lock =
        Sprite(*marker, "Lock", "map_marker_locked", {}, {kMarkerSize, kMarkerSize}, kLockLook);
    Sprite(lock, "Padlock", "lock", {0.27f, -0.25f}, {0.38f, 0.38f}, kPadlock);
    level.Lock = &lock;

    NumberLabel(*marker, number);
    SeparatedStars(*marker, level);
    SolidStars(*marker, level);

    // The goal icon picks its picture once it has read the level file.
    GameObject* goal = GameObject::Create("Target", marker);
    goal->transform().localPosition = {-0.34f, 0.33f, 0};
    auto& icon = goal->AddComponent<SpriteRenderer>();
    icon.sortingOrder = kGoal;
    icon.size = {0.36f, 0.36f};
    goal->AddComponent<MapTargetIcon>().targetSprite = {"goal_score", "goal_collect", "goal_ingredient",
                                                        "goal_blocks", "goal_time"};
    return level;
}

void Trail(GameObject& levelsMap, const std::vector<Vec2>& places) {
    GameObject* trail = GameObject::Create("Trail", &levelsMap);
    for (Vec2 dot : TrailDots(places)) Sprite(*trail, "Dot", "map_path_dot", dot, {0.2f, 0.2f}, kTrail);
}

}  // namespace

void BuildMapScreen(GameObject& levelsMap) {
    const int count = CountLevels();
    BuildMapScenery(levelsMap, count);

    GameObject* pathObject = GameObject::Create("Path", &levelsMap);
    Path& path = pathObject->AddComponent<Path>();
    path.IsCurved = true;
    GameObject* levels = GameObject::Create("Levels", &levelsMap);
    std::vector<Vec2> places;
    for (int i = 0; i < count; ++i) {
        places.push_back(MarkerPlace(i, count));
        Marker(*levels, path, i + 1, places.back());
    }
    Trail(levelsMap, places);
    WaypointsMover& figure = BuildMapFigure(levelsMap, path);
    BuildMapHud(levelsMap);

    // The fit comes first, so the bounds are right when the controller puts the camera on the figure.
    auto& fit = levelsMap.AddComponent<MapViewFit>();
    fit.height = MapHeight(count);
    fit.levels = count;
    LevelsMap& map = levelsMap.AddComponent<LevelsMap>();
    map.WaypointsMover = &figure;
    map.TranslationType = TranslationType::Walk;
    map.IsClickEnabled = true;
    map.IsConfirmationEnabled = false;
    // Earned stars centred under each marker read best.
    map.SetStarsType(StarsType::Solid);
    map.SetStarsEnabled(true);
    map.IsGenerated = true;
    // After the controller, so it sees where the refresh has put the figure.
    AddArrivalWalk(levelsMap);
}

}  // namespace tessera
