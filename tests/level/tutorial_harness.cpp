/*
 * Puts the hint finder and the lesson overlay on top of the board fixture, so a test can start a
 * level, clear its board and ask whether the overlay is up. The constructor looks up the manager
 * that the overlay check reads.
 */
#include "level/tutorial_harness.h"

#include "level/ai.h"
#include "level/tutorial_manager.h"
#include "board/square.h"
#include "platform/game_object.h"
#include "scene/tutorial_overlay.h"

namespace tessera::testing {

TutorialHarness::TutorialHarness() {
    for (const char* name : {"tutorial_shade", "hand"}) engine.sprites().Add(name, {96, 96});
    GameObject::Create("AI")->AddComponent<AI>();
    GameObject* screen = GameObject::Create("Level");
    BuildTutorialOverlay(*screen);
    manager = GameObject::Find("TutorialManager")->GetComponent<TutorialManager>();
}

void TutorialHarness::StartLevel(int number, const std::vector<std::string>& rows) {
    level->currentLevel = number;
    // Listeners see the new level number here, but not yet the new rows.
    LevelManager::OnLevelLoaded.Raise();
    Place(rows);
}

bool TutorialHarness::OverlayShown() const {
    const GameObject* overlay = manager->tutorial.get();
    return overlay && overlay->activeSelf();
}

void TutorialHarness::ClearBoard() {
    for (const Ref<Square>& cell : level->squaresArray)
        if (cell && cell->item) {
            GameObject::Destroy(&cell->item->gameObject());
            cell->item = nullptr;
        }
    Frames(1);
}

}  // namespace tessera::testing
