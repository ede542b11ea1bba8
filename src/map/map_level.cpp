/*
 * Keeps one marker's look in step with its level and turns pointer events into feedback and a
 * level choice. UpdateState sets the stars and the lock; both star looks are filled in, and
 * UpdateStarsType picks which one is seen. The pointer handlers scale the marker from the size
 * Awake stored, and a click goes on to LevelsMap, whose click switch gates them.
 */
#include "map/map_level.h"

#include "map/levels_map.h"
#include "map/map_camera.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace tessera {

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

/// A press that dragged the map is a scroll, not a choice: the marker moved along under the
/// finger, so the release still lands on it.
bool MapWasDragged() {
    // Relies on the click arriving before MapCamera handles the release, since that clears
    // `touched` and IsDragging turns false.
    const Camera* camera = Camera::main();
    const MapCamera* mapCamera = camera ? camera->gameObject().GetComponent<MapCamera>() : nullptr;
    return mapCamera && mapCamera->isActiveAndEnabled() && mapCamera->IsDragging();
}

}  // namespace

void MapLevel::Awake() {
    _originalScale = transform().localScale;
}

void MapLevel::UpdateState(int32_t starsCount, bool isLocked) {
    StarsCount = starsCount;
    UpdateStars(starsCount);
    IsLocked = isLocked;
    Show(Lock, isLocked);
}

// With 2 stars, Star1, Star2 and SolidStars2 show and the rest are hidden.
void MapLevel::UpdateStars(int32_t starsCount) {
    Show(Star1, starsCount > 0);
    Show(Star2, starsCount > 1);
    Show(Star3, starsCount > 2);
    Show(SolidStars0, starsCount == 0);
    Show(SolidStars1, starsCount == 1);
    Show(SolidStars2, starsCount == 2);
    Show(SolidStars3, starsCount == 3);
}

void MapLevel::UpdateStarsType(StarsType type) {
    Show(StarsHoster, type == StarsType::Separated);
    Show(SolidStarsHoster, type == StarsType::Solid);
}

void MapLevel::Scale(float factor) {
    // Taken from the stored scale, not the current one, so hover then press gives 0.95 and not
    // 1.05 * 0.95.
    transform().localScale = _originalScale * factor;
    _isScaled = true;
}

void MapLevel::ResetScale() {
    if (!_isScaled) return;
    transform().localScale = _originalScale;
    _isScaled = false;
}

void MapLevel::OnPointerEnter() {
    if (LevelsMap::GetIsClickEnabled()) Scale(OverScale);
}

void MapLevel::OnPointerDown() {
    if (LevelsMap::GetIsClickEnabled()) Scale(ClickScale);
}

void MapLevel::OnPointerExit() {
    if (LevelsMap::GetIsClickEnabled()) ResetScale();
}

void MapLevel::OnDisable() {
    // No click check here, so a marker disabled while scaled comes back at its own size.
    ResetScale();
}

void MapLevel::OnPointerClick() {
    if (!LevelsMap::GetIsClickEnabled()) return;
    // Done before the drag test, so a marker released after a scroll regains its size too.
    ResetScale();
    if (MapWasDragged()) return;
    LevelsMap::OnLevelSelected(Number);
}

}  // namespace tessera
