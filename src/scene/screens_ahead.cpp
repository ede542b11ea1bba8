/*
 * Asks the engine to prepare the pictures of a screen that is still inactive: a press on an
 * unlocked marker asks for the level-start window, and that window in turn asks for the level
 * screen, again and again while it updates.
 */
#include "scene/screens_ahead.h"

#include "kit/windows.h"
#include "level/level_manager.h"
#include "map/levels_map.h"
#include "map/map_level.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace tessera {

void PreparesLevelWindow::OnPointerDown() {
    const MapLevel* marker = gameObject().GetComponent<MapLevel>();
    if (!marker || marker->IsLocked || !LevelsMap::GetIsClickEnabled()) return;
    if (const GameObject* window = FindWindow(kCanvasGlobal, "MenuPlay"); window && !window->activeSelf())
        Engine::Get().PrepareDrawingOf(*window);
}

void PreparesLevelScreen::OnEnable() {
    dueAt_ = Time::unscaledTime() + kFirstAfterSeconds;
}

void PreparesLevelScreen::Update() {
    if (Time::unscaledTime() < dueAt_) return;
    // Counted from now rather than from the missed due time, so a long frame brings no run of
    // catch-up requests.
    dueAt_ = Time::unscaledTime() + kAgainAfterSeconds;
    const GameObject* screen = LevelManager::THIS ? LevelManager::THIS->Level.get() : nullptr;
    if (screen && !screen->activeSelf()) Engine::Get().PrepareDrawingOf(*screen, PrepareRoom::WithinBudget);
}

}  // namespace tessera
