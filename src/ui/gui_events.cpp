#include "ui/gui_events.h"

#include "board/level_manager.h"
#include "items/sound.h"
#include "ui/windows.h"

namespace tessera {

void GUIEvents::Pause() {
    PlaySound("click");
    if (LevelManager::THIS && LevelManager::THIS->IsPausable()) OpenWindow(kCanvasGlobal, "MenuPause");
}

}  // namespace tessera
