#include "map/levels_map.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "map/map_camera.h"
#include "map/waypoints_mover.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"

namespace tessera {

namespace {

/// Where the figure stands at a marker: its pivot on the path, or the marker itself without one.
GameObject& PivotOf(const MapLevel& marker) {
    GameObject* pivot = marker.PathPivot.get();
    return pivot ? *pivot : marker.gameObject();
}

}  // namespace

void LevelsMap::Awake() {
    _instance = this;
}

void LevelsMap::OnEnable() {
    if (IsGenerated) Reset();
}

void LevelsMap::OnDestroy() {
    // The comparison keeps an old map, destroyed after a new one has woken, from clearing the new
    // one's pointer.
    if (_instance == this) _instance = nullptr;
}

bool LevelsMap::IsLevelLocked(int32_t number) {
    // Level 1 is never locked. A level's own stars do not count: level 5 stays locked while level
    // 4 has none, even if 5 has stars.
    return number > 1 && _mapProgressManager->LoadLevelStarsCount(number - 1) <= 0;
}

std::string LevelsMap::LockedReason(int32_t number) {
    // Levels open one after another, so the first one without a star is where the player stands.
    int32_t first = number - 1;
    while (first > 1 && _mapProgressManager->LoadLevelStarsCount(first - 1) <= 0) --first;
    const std::string open = " to open level " + std::to_string(number);
    if (first == number - 1) return "Win level " + std::to_string(first) + open;
    const char* between = first + 1 == number - 1 ? " and " : " to ";
    return "Win levels " + std::to_string(first) + between + std::to_string(number - 1) + open;
}

void LevelsMap::OnLevelSelected(int32_t number) {
    if (IsLevelLocked(number)) LockedLevelSelected.Raise(_instance, {number});
    else if (LevelSelected.count() > 0) LevelSelected.Raise(_instance, {number});
    if (GetIsConfirmationEnabled()) return;
    GoToLevel(number);
}

void LevelsMap::GoToLevel(int32_t number) {
    LevelsMap* map = _instance;
    MapLevel* marker = map ? map->GetLevel(number) : nullptr;
    if (!marker) {
        Log("Can't go to level number " + std::to_string(number) + ": the map has no marker for it.");
        return;
    }
    const bool walk = map->TranslationType == ::tessera::TranslationType::Walk;
    // This reads the flag on the marker, not the store, so a change in the stars takes effect here
    // only after the markers are refreshed.
    if (marker->IsLocked) {
        Log(std::string(walk ? "Can't go to locked level number " : "Can't jump to locked level number ") +
            std::to_string(number) + ".");
        return;
    }
    if (walk)
        map->Walk(*marker);
    else
        map->Teleport(*marker);
}

void LevelsMap::Teleport(MapLevel& marker) {
    PlaceCharacter(marker);
    CharacterLevel = &marker;
    RaiseLevelReached(marker.Number);
}

void LevelsMap::Walk(MapLevel& marker) {
    // Without a figure, or before the first refresh has put it on a marker, there is no start to
    // walk from: the figure goes there at once instead.
    if (!WaypointsMover || !CharacterLevel) {
        Teleport(marker);
        return;
    }
    const int32_t number = marker.Number;
    Ref<MapLevel> target = &marker;
    // The arrival comes later, so the callback holds the number and a Ref rather than the marker
    // reference. CharacterLevel names the old marker until then. Both checks follow the event
    // because loading a scene or a listener may have removed the map or the marker.
    WaypointsMover->Move(&PivotOf(*CharacterLevel), &PivotOf(marker), [number, target] {
        RaiseLevelReached(number);
        if (_instance && target) _instance->CharacterLevel = target;
    });
}

void LevelsMap::RaiseLevelReached(int32_t number) {
    const MapLevel* marker = _instance ? _instance->GetLevel(number) : nullptr;
    if (marker && !marker->SceneName.empty()) Engine::Get().app().LoadScene(marker->SceneName);
    if (LevelReached.count() > 0) LevelReached.Raise(_instance, {number});
}

void LevelsMap::CompleteLevel(int32_t number, int32_t starsCount) {
    if (IsLevelLocked(number)) {
        Log("Can't complete locked level " + std::to_string(number) + ".");
        return;
    }
    // Counts outside 1 to 3 are refused, not clamped, so 0 or 4 leaves the store unchanged.
    if (starsCount < 1 || starsCount > 3) {
        Log("Can't complete level " + std::to_string(number) + ". Invalid stars count " +
            std::to_string(starsCount) + ".");
        return;
    }
    const int32_t stored = _mapProgressManager->LoadLevelStarsCount(number);
    // With 2 stars stored, a result of 3 is saved and a result of 1 is ignored. The markers are
    // refreshed either way, which also opens the next level's marker.
    if (starsCount > stored) _mapProgressManager->SaveLevelStarsCount(number, starsCount);
    if (_instance) _instance->UpdateMapLevels();
}

void LevelsMap::ClearAllProgress() {
    if (!_instance) return;
    // GetMapLevels lists active markers only, so the stars of a level whose marker is inactive are
    // kept.
    for (MapLevel* marker : _instance->GetMapLevels())
        _mapProgressManager->ClearLevelProgress(marker->Number);
    _instance->Reset();
}

void LevelsMap::OverrideMapProgressManager(std::shared_ptr<IMapProgressManager> manager) {
    // The manager is never left null, which is why its users call it without a check. The markers
    // are not refreshed here.
    _mapProgressManager = manager ? std::move(manager) : std::make_shared<PlayerPrefsMapProgressManager>();
}

bool LevelsMap::IsStarsEnabled() {
    return _instance && _instance->StarsEnabled;
}
bool LevelsMap::GetIsClickEnabled() {
    return _instance && _instance->IsClickEnabled;
}
bool LevelsMap::GetIsConfirmationEnabled() {
    return _instance && _instance->IsConfirmationEnabled;
}

void LevelsMap::Reset() {
    UpdateMapLevels();
    PlaceCharacterToLastUnlockedLevel();
    SetCameraToCharacter();
}

std::vector<MapLevel*> LevelsMap::GetMapLevels() const {
    // Every object of the scene is looked at, thousands on the map, and most are not markers: each
    // is asked by the exact type of its behaviours (a marker has no subtypes), which spares a
    // dynamic cast and a remembered answer for every one of them the first time the map asks.
    const auto markerOf = [](const GameObject& o) -> MapLevel* {
        for (const auto& owned : o.components())
            if (Behaviour& behaviour = *owned; typeid(behaviour) == typeid(MapLevel))
                return static_cast<MapLevel*>(&behaviour);
        return nullptr;
    };
    std::vector<MapLevel*> markers;
    for (GameObject* o : gameObject().scene().objects())
        if (MapLevel* marker = o ? markerOf(*o) : nullptr; marker && o->activeInHierarchy()) markers.push_back(marker);
    std::stable_sort(markers.begin(), markers.end(), [](auto* a, auto* b) { return a->Number < b->Number; });
    return markers;
}

MapLevel* LevelsMap::GetLevel(int32_t number) const {
    for (MapLevel* marker : GetMapLevels())
        if (marker->Number == number) return marker;
    return nullptr;
}

void LevelsMap::UpdateMapLevels() {
    for (MapLevel* marker : GetMapLevels()) {
        // A store edited by hand may hold any number; a marker shows 0 to 3 stars.
        const int32_t stars = std::clamp(_mapProgressManager->LoadLevelStarsCount(marker->Number), 0, 3);
        marker->UpdateState(stars, IsLevelLocked(marker->Number));
    }
}

// Takes the highest-numbered open marker. With stars 3, 1 and 0 on levels 1 to 3, level 3 is open
// and level 4 is not, so the figure goes to 3. If no marker is open it stays where it is.
void LevelsMap::PlaceCharacterToLastUnlockedLevel() {
    MapLevel* last = nullptr;
    for (MapLevel* marker : GetMapLevels())
        if (!marker->IsLocked) last = marker;
    if (!last) return;
    // A walk cut short by leaving the map would otherwise carry on from the new place.
    if (WaypointsMover) WaypointsMover->Stop();
    // The figure is placed without RaiseLevelReached, so refreshing the map neither loads a
    // level's scene nor reports an arrival.
    PlaceCharacter(*last);
    CharacterLevel = last;
}

void LevelsMap::PlaceCharacter(const MapLevel& marker) {
    if (!WaypointsMover) return;
    Transform& figure = WaypointsMover->transform();
    const Vec3 at = PivotOf(marker).transform().position();
    // Only x and y come from the marker. The figure keeps its own z, and with it its depth.
    figure.SetPosition({at.x, at.y, figure.position().z});
}

void LevelsMap::SetCameraToCharacter() {
    MapCamera* camera = gameObject().scene().FindObjectOfType<MapCamera>();
    if (!camera || !WaypointsMover) return;
    camera->SetPosition(WaypointsMover->transform().position().xy());
}

void LevelsMap::SetStarsEnabled(bool enabled) {
    StarsEnabled = enabled;
    int32_t preview = 0;
    // The markers are given sample counts of 0, 1, 2, 3, 0 and so on, not their stored stars. The
    // next UpdateMapLevels passes the stored ones again.
    for (MapLevel* marker : GetMapLevels()) {
        ApplyStarsLook(*marker);
        marker->UpdateStars(preview);
        preview = (preview + 1) % 4;
    }
}

void LevelsMap::SetStarsType(::tessera::StarsType type) {
    StarsType = type;
    for (MapLevel* marker : GetMapLevels()) ApplyStarsLook(*marker);
}

// Only one display at a time, and none while stars are off, whichever of the two settings
// changed last.
void LevelsMap::ApplyStarsLook(MapLevel& marker) const {
    marker.UpdateStarsType(StarsType);
    if (StarsEnabled) return;
    if (GameObject* o = marker.StarsHoster.get()) o->SetActive(false);
    if (GameObject* o = marker.SolidStarsHoster.get()) o->SetActive(false);
}

}  // namespace tessera
