/*
 * Assembles the game scene object by object and registers it, with the templates it needs, under
 * the scene's name. The build runs in dependency order: sounds, windows and profile first, then an
 * inactive controller, then the level, map and field that the controller is given before it is
 * switched on. Two callbacks carry control afterwards: one from the field's animation to the game
 * state, the other from a built field to its backing and centring.
 */
#include "scene/game_scene.h"

#include "board/game_field_anim.h"
#include "level/level_manager.h"
#include "level/ai.h"
#include "kit/windows.h"
#include "map/map_camera.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "profile/init_script.h"
#include "scene/board_templates.h"
#include "scene/boost_effects.h"
#include "scene/field_frame.h"
#include "scene/game_windows.h"
#include "scene/item_templates.h"
#include "scene/level_screen.h"
#include "scene/map_screen.h"
#include "scene/shop_windows.h"
#include "scene/tutorial_overlay.h"
#include "kit/music_base.h"
#include "ui/save_notice.h"
#include "kit/sound_base.h"

namespace tessera {

namespace {

void BuildGame() {
    GameObject* sound = GameObject::Create("SoundBase");
    sound->AddComponent<AudioSource>();
    sound->AddComponent<SoundBase>();
    GameObject* music = GameObject::Create("Music");
    music->AddComponent<AudioSource>();
    music->AddComponent<MusicBase>();

    GameObject* canvasGlobal = GameObject::Create(std::string(kCanvasGlobal));
    auto& overlay = canvasGlobal->AddComponent<Canvas>();
    // One above the map buttons' canvas, which sorts at 9, so an open window covers them.
    overlay.sortingOrder = 10;
    // Windows show whole on every screen shape: the overlay grows along the screen's longer side.
    overlay.scaleMode = Canvas::ScaleMode::Expand;
    BuildGlobalWindows(*canvasGlobal);
    // The profile comes first: it closes every window as it starts, and the map's labels and the
    // controller read it.
    GameObject* profileObject = GameObject::Create("InitScript");
    InitScript& profile = profileObject->AddComponent<InitScript>();
    profileObject->AddComponent<SaveNotice>();

    // The controller's object is the camera; it wakes last, once everything it shows exists.
    GameObject* controller = GameObject::Create("Main Camera");
    controller->tag = "MainCamera";
    controller->SetActive(false);
    controller->transform().localPosition = {0, 0, -10};
    controller->AddComponent<Camera>().backgroundColor = Color::Bytes(255, 214, 236);
    controller->AddComponent<MapCamera>();
    LevelManager& manager = controller->AddComponent<LevelManager>();
    ApplyShopSettings(manager, profile);

    GameObject* level = GameObject::Create("Level");
    BuildLevelScreen(*level, manager);
    BuildTutorialOverlay(*level);
    GameObject* levelsMap = GameObject::Create("LevelsMap");
    BuildMapScreen(*levelsMap);
    GameObject* frame = GameObject::Create("FieldFrame");
    // Being a child of the frame, the field moves and scales with it while keeping its own local
    // position.
    GameObject* field = GameObject::Create("GameField", frame);
    field->SetActive(false);
    field->AddComponent<GameFieldAnim>().startPlay = [] {
        if (LevelManager::THIS) LevelManager::THIS->gameStatus(GameState::Playing);
    };
    // Manager.Level is still unset here and is read only when the callback runs, so the assignment
    // further down is enough. If the camera or the level's canvas can't be found then, the backing
    // is still added and only the centring is skipped.
    manager.fieldBuilt = [frame, &manager] {
        AddBoardBacking(manager);
        const Camera* camera = Camera::main();
        const GameObject* screen = manager.Level ? manager.Level->FindChild(kCanvas) : nullptr;
        const Canvas* levelOverlay = screen ? screen->GetComponent<Canvas>() : nullptr;
        if (camera && levelOverlay) CentreField(*frame, manager, *camera, *levelOverlay);
    };

    GameObject::Create("AI")->AddComponent<AI>();

    ApplyBoardLayout(manager);
    // Finds the canvas by name, so the level screen has to be built before this.
    ApplyItemLayout(manager, level->FindChild(kCanvas));
    manager.Level = level;
    manager.LevelsMap = levelsMap;
    manager.GameField = field;
    controller->SetActive(true);
}

}  // namespace

void RegisterGameScene(Scene& scene) {
    RegisterBoardTemplates(scene);
    RegisterItemTemplates(scene);
    RegisterBoostEffects(scene);
    RegisterRatePrompt(scene);
    // Hands over BuildGame without calling it; no object of the scene is made during registration.
    scene.RegisterScene(std::string(kGameScene), BuildGame);
}

}  // namespace tessera
