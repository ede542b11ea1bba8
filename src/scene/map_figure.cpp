#include "scene/map_figure.h"

#include <cmath>

#include "map/levels_map.h"
#include "map/path.h"
#include "map/waypoints_mover.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace tessera {

namespace {

constexpr int kGlowOrder = 8;     // under the markers
constexpr int kFigureOrder = 20;  // over everything on the map
constexpr float kWalkSpeed = 5;
constexpr float kBodyLift = 0.6f;  // the figure stands on the top of its marker's button, below the next
constexpr float kHop = 0.12f;

/// A hop in the figure's step while it walks, and a slow turn of the halo under it.
class FigureLook : public Behaviour {
public:
    Ref<GameObject> body, glow;
    Ref<WaypointsMover> mover;
    void Update() override {
        const float t = float(Engine::Get().time().time);
        if (GameObject* b = body.get())
            b->transform().localPosition.y =
                kBodyLift + (mover && mover->_isRunning ? kHop * std::abs(std::sin(t * 9)) : 0);
        if (GameObject* g = glow.get()) g->transform().localRotation = -t * 40;
    }
};

/// When the map comes back with a level newly opened, the figure walks there from the level it
/// stood at, so the player sees the way on open up.
class ArrivalWalk : public Behaviour {
public:
    void OnEnable() override {
        LevelsMap* map = LevelsMap::_instance;
        MapLevel* now = map ? map->CharacterLevel.get() : nullptr;
        if (!now) return;
        MapLevel* before = map->GetLevel(lastOpen_);
        lastOpen_ = now->Number;
        if (!before || before->Number >= now->Number) return;
        map->CharacterLevel = before;
        LevelsMap::GoToLevel(now->Number);
    }

private:
    int32_t lastOpen_ = 0;
};

GameObject& Picture(GameObject& figure, const char* name, const char* sprite, Vec3 at, Vec2 size, int order) {
    GameObject* o = GameObject::Create(name, &figure);
    o->transform().localPosition = at;
    AddSprite(*o, sprite, order).size = size;
    return *o;
}

}  // namespace

WaypointsMover& BuildMapFigure(GameObject& levelsMap, Path& path) {
    GameObject* figure = GameObject::Create("Character", &levelsMap);
    auto& mover = figure->AddComponent<WaypointsMover>();
    mover.Path = &path;
    mover.Speed = kWalkSpeed;
    auto& look = figure->AddComponent<FigureLook>();
    look.glow = &Picture(*figure, "Glow", "map_glow", {}, {1.5f, 1.5f}, kGlowOrder);
    look.body = &Picture(*figure, "Body", "character", {0.05f, kBodyLift, 0}, {0.56f, 0.7f}, kFigureOrder);
    look.mover = &mover;
    return mover;
}

void AddArrivalWalk(GameObject& levelsMap) {
    levelsMap.AddComponent<ArrivalWalk>();
}

}  // namespace tessera
