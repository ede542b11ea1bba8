#include "scene/game_windows.h"

#include <string>
#include <string_view>

#include "board/level_manager.h"
#include "level/tutorial.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/widget.h"
#include "profile/store_keys.h"
#include "scene/boost_buttons.h"
#include "scene/clips.h"
#include "scene/goal_text.h"
#include "scene/shop_windows.h"
#include "scene/ui_kit.h"
#include "scene/window_kit.h"
#include "ui/animation_manager.h"
#include "ui/flow_label.h"
#include "ui/level_notice.h"

namespace tessera {

namespace {

using namespace ui_kit;

constexpr Vec2 kCentre{0.5f, 0.5f};

void Stars(GameObject& panel, float y) {
    for (int i = 1; i <= 3; ++i) {
        Picture(panel, "StarEmpty" + std::to_string(i), "star_empty", {0.5f, 0.5f}, {float(i - 2) * 110, y}, {96, 96});
        Picture(panel, "Star" + std::to_string(i), "star", {0.5f, 0.5f}, {float(i - 2) * 110, y}, {96, 96});
    }
}

std::string OpenLevelTitle() {
    int32_t level = Engine::Get().store().GetInt(StoreKeys::OpenLevel);
    return "Level " + std::to_string(level == 0 ? 1 : level);
}

void BuildMenuPlay(GameObject& overlay) {
    GameObject& window = Window(overlay, "MenuPlay", {600, 780});
    GameObject& panel = Panel(window);
    Live(Label(panel, "Title", "", 56, kCentre, {0, 300}, {560, 80}, kGold), OpenLevelTitle);
    Stars(panel, 180);
    Live(Label(panel, "Goal", "", 32, kCentre, {0, 50}, {540, 110}, Color::White(), kInk), [] {
        return LevelManager::THIS ? GoalText(*LevelManager::THIS) : std::string();
    });
    BuildPreLevelBoosts(panel, -90);
    AnimationManager& manager = Manager(window);
    PushButton(panel, "Play", "button_green", "Play", kCentre, {0, -260}, {280, 96}, [&manager] { manager.Play(); });
    PushButton(panel, "Close", "button_close", "", {1, 1}, {-30, -30}, {72, 72}, [&manager] { manager.CloseMenu(); });
}

void BuildMenuPause(GameObject& overlay) {
    GameObject& window = Window(overlay, "MenuPause", {560, 620});
    GameObject& panel = Panel(window);
    Label(panel, "Title", "Paused", 60, kCentre, {0, 220}, {500, 80}, kGold);
    AnimationManager& manager = Manager(window);
    PushButton(panel, "Play", "button_green", "Resume", kCentre, {0, 90}, {300, 96}, [&manager] { manager.Play(); });
    PushButton(panel, "Map", "button_orange", "Give up", kCentre, {0, -40}, {300, 96},
               [&manager] { manager.BackToMap(); });
    // Each switch shows its off picture over the on one while it is off.
    for (const char* kind : {"Sound", "Music"}) {
        const bool sound = std::string_view(kind) == "Sound";
        GameObject& button = PushButton(panel, kind, "switch_on", "", kCentre, {sound ? -80.0f : 80.0f, -175}, {110, 64}, [] {});
        Label(button, "Caption", kind, 24, {0.5f, 0}, {0, -20}, {140, 34}, Color::White(), kInk);
        GameObject& off = Picture(button, std::string(kind) + "Off", "switch_off", kCentre, {}, {110, 64});
        button.GetComponent<Button>()->onClick = {[&manager, &off, sound] {
            if (sound) manager.SoundOff(off);
            else manager.MusicOff(off);
        }};
    }
    PushButton(panel, "Info", "button_blue", "?", {0, 1}, {60, -60}, {72, 72}, [&manager] { manager.Info(); });
}

void BuildMenuComplete(GameObject& overlay) {
    GameObject& window = Window(overlay, "MenuComplete", {600, 640});
    GameObject& panel = Panel(window);
    Label(panel, "Title", "Level complete!", 54, kCentre, {0, 230}, {560, 80}, kGold);
    Stars(panel, 110);
    Label(panel, "Score", "0", 64, kCentre, {0, -30}, {500, 90});
    AnimationManager& manager = Manager(window);
    PushButton(panel, "Next", "button_green", "Continue", kCentre, {0, -200}, {300, 96}, [&manager] { manager.Next(); });
}

void BuildMenuFailed(GameObject& overlay) {
    GameObject& window = Window(overlay, "MenuFailed", {600, 600});
    GameObject& panel = Panel(window);
    Label(panel, "Title", "Level failed", 56, kCentre, {0, 210}, {560, 80}, kGold);
    const char* marks[2] = {"Goal", "Score for one star"};
    for (int n = 1; n <= 2; ++n) {
        const float y = 90 - float(n - 1) * 90;
        Label(panel, "Mark" + std::to_string(n), marks[n - 1], 34, kCentre, {40, y}, {380, 60}, Color::White(), kInk);
        Label(panel, "TargetCheck" + std::to_string(n), "\u2714", 48, kCentre, {-200, y}, {70, 70},
              Color::Bytes(120, 230, 120), kInk);
        Label(panel, "TargetUnCheck" + std::to_string(n), "\u2718", 48, kCentre, {-200, y}, {70, 70},
              Color::Bytes(240, 110, 110), kInk);
    }
    AnimationManager& manager = Manager(window);
    PushButton(panel, "Play", "button_green", "Back to map", kCentre, {0, -190}, {320, 96}, [&manager] { manager.Play(); });
}

/// The help pages, opened from the pause window; its play button goes back to the level.
void BuildHelpPages(GameObject& overlay) {
    GameObject& window = Window(overlay, "Tutorial", {600, 640});
    GameObject& panel = Panel(window);
    Label(panel, "Title", "How to play", 54, kCentre, {0, 250}, {540, 80}, kGold);
    auto& pages = window.AddComponent<Tutorial>();
    SpriteLibrary& sprites = Engine::Get().sprites();
    for (const char* page : {"help_1", "help_2", "help_3", "help_4"}) pages.sprites.push_back(sprites.Get(page));
    GameObject& image = Picture(panel, "Page", "", kCentre, {0, 30}, {480, 360});
    pages.image = image.GetComponent<Image>();
    pages.SetImage();
    PushButton(panel, "Back", "button_blue", "<", kCentre, {-210, -210}, {96, 96}, [&pages] { pages.Back(); });
    PushButton(panel, "Next", "button_blue", ">", kCentre, {210, -210}, {96, 96}, [&pages] { pages.Next(); });
    AnimationManager& manager = Manager(window);
    PushButton(panel, "Play", "button_green", "Play", kCentre, {0, -210}, {240, 96}, [&manager] {
        manager.PlayTutorial();
        manager.CloseMenu();
    });
}

void BuildNotice(GameObject& overlay) {
    GameObject& notice = Label(overlay, "LevelNotice", "", 36, {0.5f, 0.12f}, {}, {680, 70}, Color::White(), kInk);
    notice.AddComponent<LevelNotice>();
    notice.SetActive(false);
}

/// A banner of the level screen: a ribbon with words, which its clip slides in and out.
GameObject& Banner(GameObject& canvas, std::string name, std::string words, bool withBehaviour) {
    GameObject& banner = Picture(canvas, std::move(name), "window_ribbon", {0.5f, 0.55f}, {}, {640, 150});
    banner.GetComponent<Image>()->preserveAspect = false;
    Label(banner, "Text", std::move(words), 52, kCentre, {0, 8}, {600, 90}, kGold);
    if (withBehaviour) banner.AddComponent<AnimationManager>().PlayOnEnable = false;
    clips::AnimateWindow(banner);
    banner.SetActive(false);
    return banner;
}

}  // namespace

void BuildGlobalWindows(GameObject& canvasGlobal) {
    BuildMenuPlay(canvasGlobal);
    BuildMenuPause(canvasGlobal);
    BuildMenuComplete(canvasGlobal);
    BuildMenuFailed(canvasGlobal);
    BuildShopWindows(canvasGlobal);
    BuildHelpPages(canvasGlobal);
    BuildNotice(canvasGlobal);
}

void BuildLevelWindows(GameObject& canvas) {
    GameObject& prePlay = Window(canvas, "PrePlay", {600, 420}, false);
    GameObject& panel = Panel(prePlay);
    Live(Label(panel, "Title", "", 52, kCentre, {0, 130}, {560, 80}, kGold), [] {
        return LevelManager::THIS ? "Level " + std::to_string(LevelManager::THIS->currentLevel) : std::string();
    });
    Live(Label(panel, "Goal", "", 34, kCentre, {0, -20}, {540, 160}, Color::White(), kInk), [] {
        return LevelManager::THIS ? GoalText(*LevelManager::THIS) : std::string();
    });
    Banner(canvas, "NoMoreMatches", "No more moves!", true);
    Banner(canvas, "CompleteLabel", "Complete!", true);
    Banner(canvas, "PreCompleteBanner", "Well done!", false);
}

void RegisterRatePrompt(Scene& scene) {
    scene.RegisterTemplate("Prefabs/Rate", [](GameObject& root) {
        RectTransform::Of(root).FillParent();
        GameObject& panel = Picture(root, "Image", "window_frame", kCentre, {}, {580, 420});
        panel.GetComponent<Image>()->preserveAspect = false;
        Label(panel, "Title", "Enjoying Tessera?", 46, kCentre, {0, 120}, {540, 70}, kGold);
        Label(panel, "Ask", "A rating helps a lot.", 30, kCentre, {0, 40}, {520, 60});
        AnimationManager& manager = root.AddComponent<AnimationManager>();
        PushButton(panel, "Rate", "button_green", "Rate", kCentre, {-120, -110}, {200, 86}, [&manager] {
            manager.GoRate();
            manager.CloseMenu();
        });
        PushButton(panel, "Later", "button_blue", "Later", kCentre, {120, -110}, {200, 86},
                   [&manager] { manager.CloseMenu(); });
        clips::AnimateWindow(root);
    });
}

}  // namespace tessera
