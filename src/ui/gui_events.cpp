/*
 * Button handlers that sound a click and then open a window or start the game, plus an Update that
 * hides the social buttons.
 */
#include "ui/gui_events.h"

#include "level/level_manager.h"
#include "items/sound.h"
#include "kit/windows.h"
#include "platform/app.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace tessera {

void GUIEvents::Update() {
    const std::string& name = gameObject().name;
    // Checked in Update, so a button switched on again later is hidden anew.
    if (!FacebookEnable && (name == "FaceBook" || name == "Share")) gameObject().SetActive(false);
}

void GUIEvents::Settings() {
    PlaySound("click");
    OpenWindow(kCanvasGlobal, "Settings");
}

void GUIEvents::Pause() {
    PlaySound("click");
    // The click sounds even when the level refuses a pause.
    if (LevelManager::THIS && LevelManager::THIS->IsPausable()) OpenWindow(kCanvasGlobal, "MenuPause");
}

void GUIEvents::Play() {
    PlaySound("click");
    if (GameObject* loading = gameObject().FindChild("Loading")) loading->SetActive(true);
    if (loadGame) loadGame();
    else Engine::Get().app().LoadScene("game");
}

}  // namespace tessera
