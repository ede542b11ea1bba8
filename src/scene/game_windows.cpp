#include "scene/game_windows.h"

#include <string>
#include <string_view>

#include "board/level_file.h"
#include "level/level_manager.h"
#include "kit/store_keys.h"
#include "level/tutorial.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "platform/widget.h"
#include "scene/boost_buttons.h"
#include "scene/clips.h"
#include "scene/goal_row.h"
#include "scene/goal_text.h"
#include "scene/help_pages.h"
#include "scene/level_layout.h"
#include "scene/notch_clearance.h"
#include "scene/notice_toast.h"
#include "scene/screens_ahead.h"
#include "scene/shop_windows.h"
#include "scene/ui_kit.h"
#include "scene/window_kit.h"
#include "scene/words_column.h"
#include "ui/animation_manager.h"
#include "ui/confetti.h"
#include "ui/counter.h"
#include "ui/flow_label.h"
#include "ui/gui_events.h"
#include "kit/level_notice.h"
#include "ui/offline_leadboard.h"
#include "ui/pre_play.h"

namespace tessera {

namespace {

using namespace ui_kit;

constexpr Vec2 kCentre{0.5f, 0.5f};
// Where a banner of the level screen stands, as a share of the screen's height.
constexpr float kBannerHeight = 0.55f;
// A sound or music switch: as tall as a finger needs.
constexpr Vec2 kSwitchSize{146, 84};

/// Keeps its object hidden while `other` is shown: a switch's on picture under its off picture.
struct HiddenWhileShown : Behaviour {
    Ref<GameObject> other;
    // Runs after the frame's updates, so it sees the final state of the other picture. The two
    // states should be opposite; only when they are equal is the image switched, which avoids a
    // write on each frame. It switches the image and not the object, because an inactive object
    // would no longer get this call and could not show itself again.
    void LateUpdate() override {
        GameObject* o = other.get();
        auto* image = gameObject().GetComponent<Image>();
        if (o && image && image->enabled() == o->activeSelf()) image->SetEnabled(!o->activeSelf());
    }
};

/// The three stars over their empty places; `flyIn` makes each earned star fly onto its place as
/// it is shown, as a won level's window reveals them.
void Stars(GameObject& panel, float y, bool flyIn = false) {
    for (int i = 1; i <= 3; ++i) {
        Picture(panel, "StarEmpty" + std::to_string(i), "star_empty", {0.5f, 0.5f}, {float(i - 2) * 110, y}, {96, 96});
        GameObject& star = Picture(panel, "Star" + std::to_string(i), "star", {0.5f, 0.5f}, {float(i - 2) * 110, y}, {96, 96});
        if (flyIn) clips::AnimateOnShow(star, "Star/flyIn");
    }
}

/// Keeps its object behind the window's panel, wherever the screen's shape sets the panel (over
/// the board beside the HUD on a wide screen), from inside the backdrop that stays put.
struct BehindThePanel : Behaviour {
    Vec2 offset;
    void LateUpdate() override {
        GameObject* backdrop = gameObject().parent();
        GameObject* window = backdrop ? backdrop->parent() : nullptr;
        GameObject* panel = window ? window->FindChild("Image") : nullptr;
        if (!panel) return;
        const Vec3 at = panel->transform().localPosition - backdrop->transform().localPosition;
        transform().localPosition = {at.x + offset.x, at.y + offset.y, 0};
    }
};

/// What shines behind a won level's panel: turning rays of light, and a burst of bits in the
/// pieces' colours as the panel lands. Inside the backdrop, so they lie under the panel; they take
/// no presses, and are tagged as decoration, meant to run past the screen's edges.
void Glory(GameObject& window) {
    auto decoration = [](GameObject& o) -> GameObject& {
        o.tag = kDecorationTag;
        o.GetComponent<Image>()->raycastTarget = false;
        return o;
    };
    GameObject& backdrop = *window.FindChild("Backdrop");
    GameObject& glory = Group(backdrop, "Glory", kCentre, {}, {0, 0});
    glory.AddComponent<BehindThePanel>().offset = {0, 60};
    GameObject& rays = decoration(Picture(glory, "Rays", "light_rays", kCentre, {}, {1100, 1100}));
    clips::AnimateOnShow(rays, "Rays/turn");
    GameObject& burst = Group(glory, "Confetti", kCentre, {}, {0, 0});
    burst.AddComponent<Confetti>();
    const Color colours[] = {Color::Bytes(255, 90, 110), Color::Bytes(255, 170, 60), Color::Bytes(255, 225, 80),
                             Color::Bytes(110, 220, 120), Color::Bytes(90, 170, 255), Color::Bytes(200, 120, 255)};
    for (int i = 0; i < 36; ++i) {
        const bool star = i % 3 == 0;
        decoration(Picture(burst, "Bit" + std::to_string(i), star ? "star" : "particle_circle", kCentre, {},
                           star ? Vec2{34, 34} : Vec2{26, 26}, star ? Color::White() : colours[i % 6]));
    }
}

// The store gives 0 when no level has been opened yet, which is shown as level 1.
std::string OpenLevelTitle() {
    int32_t level = Engine::Get().store().GetInt(StoreKeys::OpenLevel);
    return "Level " + std::to_string(level == 0 ? 1 : level);
}

/// The level's goals as the pre-level windows show them: the goal pieces with their counts (or the
/// blocks, or the score to reach) over the goal in words, wrapped inside the panel.
void GoalDisplay(GameObject& panel, float y) {
    constexpr float kGoalSize = 84;
    // A goal's count stands on its picture's lower right corner, near enough to it that the
    // widest count (two slots of one colour merged) ends before the next goal's picture.
    auto count = [](GameObject& goal, std::string name) -> GameObject& {
        return Label(goal, std::move(name), "", 28, {0.5f, 0}, {36, 4}, {92, 40});
    };
    GameObject& goals = Group(panel, "Goals", kCentre, {0, y}, {520, 100});
    GameObject& ingr = Group(goals, "Ingr", kCentre, {}, {520, 100});
    for (int slot = 1; slot <= 2; ++slot) {
        GameObject& piece = Picture(ingr, "Ingr" + std::to_string(slot), "goal_collect", kCentre, {}, {kGoalSize, kGoalSize});
        count(piece, "TargetIngr" + std::to_string(slot)).AddComponent<Counter_>();
    }
    GameObject& blocks = Picture(goals, "Blocks", "goal_blocks", kCentre, {}, {kGoalSize, kGoalSize});
    Live(count(blocks, "Count"),
         [] { return LevelManager::THIS ? std::to_string(CountBlockLayers(*LevelManager::THIS)) : std::string(); });
    LayGoalsInARow(goals, ingr, blocks, {PrePlay::kSlot1X, PrePlay::kSlot2X}, kGoalSize, 520);
    GameObject& score = Picture(goals, "ScoreTarget", "goal_score", kCentre, {}, {84, 84});
    // Under the trophy, on the panel.
    Display(Label(score, "TargetScore", "", 34, {0.5f, 0}, {0, -14}, {200, 40}, kPanelText, Color::Clear()))
        .AddComponent<Counter_>();
    auto& display = goals.AddComponent<PrePlay>();
    display.ingrObject = &ingr;
    display.blocksObject = &blocks;
    display.scoreTargetObject = &score;
    GameObject& words = Label(panel, "Goal", "", 30, kCentre, {0, y - 110}, {520, 76}, Color::White(), kInk);
    words.GetComponent<Text>()->wrap = true;
    Live(words, [] { return LevelManager::THIS ? GoalText(*LevelManager::THIS) : std::string(); });
}

void BuildMenuPlay(GameObject& overlay) {
    GameObject& window = Window(overlay, "MenuPlay", {620, 860});
    GameObject& panel = Panel(window);
    Live(Label(panel, "Title", "", 56, kCentre, {0, 340}, {400, 80}, kGold), OpenLevelTitle);
    Stars(panel, 240);
    Label(panel, "BestScore", "", 24, kCentre, {0, 176}, {360, 30}, Color::White(), kInk).AddComponent<Counter_>();
    GoalDisplay(panel, 105);
    AnimationManager& manager = Manager(window);
    Label(panel, "BoostsCaption", "Take boosts along", 28, kCentre, {0, -95}, {360, 40}, Color::White(), kInk);
    BuildPreLevelBoosts(panel, -185);
    PushButton(panel, "Info", "button_info", "", kCentre, {236, -85}, {84, 84}, [&manager] { manager.ShowInfo(); });
    PushButton(panel, "Play", "button_green", "Play", kCentre, {0, -320}, {280, 96}, [&manager] { manager.Play(); });
    CloseButton(panel, [&manager] { manager.CloseMenu(); });
    window.AddComponent<PreparesLevelScreen>();
}

/// The sound and music switches of the settings and pause windows: each shows its off picture, in
/// place of the on one, while it is off.
void SoundSwitches(GameObject& panel, AnimationManager& manager, float y) {
    for (const char* kind : {"Sound", "Music"}) {
        const bool sound = std::string_view(kind) == "Sound";
        GameObject& button = PushButton(panel, kind, "", "", kCentre, {sound ? -100.0f : 100.0f, y}, kSwitchSize, [] {});
        button.GetComponent<Image>()->color = Color::Clear();  // only the pictures on it show
        GameObject& on = Picture(button, std::string(kind) + "On", "switch_on", kCentre, {}, kSwitchSize);
        // Under the switch, on the panel.
        Label(button, "Caption", kind, 26, {0.5f, 0}, {0, -20}, {160, 36}, kPanelText, Color::Clear());
        GameObject& off = Picture(button, std::string(kind) + "Off", "switch_off", kCentre, {}, kSwitchSize);
        on.AddComponent<HiddenWhileShown>().other = &off;
        button.GetComponent<Button>()->onClick = {[&manager, &off, sound] {
            if (sound) manager.SoundOff(off);
            else manager.MusicOff(off);
        }};
    }
}

void BuildMenuPause(GameObject& overlay) {
    GameObject& window = Window(overlay, "MenuPause", {580, 720});
    GameObject& panel = Panel(window);
    Label(panel, "Title", "Paused", 60, kCentre, {0, 270}, {480, 80}, kGold);
    AnimationManager& manager = Manager(window);
    PushButton(panel, "Play", "button_green", "Resume", kCentre, {0, 155}, {340, 96}, [&manager] { manager.Play(); });
    PushButton(panel, "Info", "button_blue", "How to play", kCentre, {0, 40}, {340, 96}, [&manager] { manager.Info(); });
    // Giving up costs the life the level took, so the first press only asks, in the title's and
    // the button's place; Resume is the way back.
    PushButton(panel, "Map", "button_orange", "Give up", kCentre, {0, -75}, {340, 96},
               [&manager] { manager.AskGiveUp(); });
    Label(panel, "AskTitle", "Lose a life?", 60, kCentre, {0, 270}, {480, 80}, kGold).SetActive(false);
    PushButton(panel, "GiveUp", "button_orange", "Yes, give up", kCentre, {0, -75}, {340, 96},
               [&manager] { manager.BackToMap(); })
        .SetActive(false);
    SoundSwitches(panel, manager, -195);
}

void BuildSettings(GameObject& overlay) {
    GameObject& window = Window(overlay, "Settings", {560, 520});
    GameObject& panel = Panel(window);
    Label(panel, "Title", "Settings", 60, kCentre, {0, 170}, {360, 80}, kGold);
    AnimationManager& manager = Manager(window);
    SoundSwitches(panel, manager, 40);
    PushButton(panel, "GoRate", "button_green", "Rate us", kCentre, {0, -130}, {320, 96}, [&manager] {
        manager.PlaySoundButton();
        manager.GoRate();
    });
    CloseButton(panel, [&manager] { manager.CloseMenu(); });
}

/// What each boost does, opened from the pre-level window.
void BuildBoostInfo(GameObject& overlay) {
    GameObject& window = Window(overlay, "BoostInfo", {620, 860});
    GameObject& panel = Panel(window);
    Label(panel, "Title", "Boosts", 56, kCentre, {0, 345}, {400, 80}, kGold);
    struct Line {
        BoostType type;
        const char* words;
    };
    const Line lines[] = {
        {BoostType::Packages, "Packages on the board at the start"},
        {BoostType::Stripes, "Striped pieces on the board at the start"},
        {BoostType::Colorful_bomb, "A colour bomb on the board at the start"},
        {BoostType::ExtraMoves, "Five more moves"},
        {BoostType::Bomb, "Blows up the piece you tap"},
        {BoostType::Random_color, "Recolours the pieces round the one you tap"},
        {BoostType::Hand, "Swap two pieces even without a match"},
    };
    float y = 250;
    for (const Line& line : lines) {
        const std::string name(BoostTypeName(line.type));
        Picture(panel, "Icon" + name, "boost_" + name, kCentre, {-225, y}, {76, 76});
        GameObject& words = Label(panel, "About" + name, line.words, 26, kCentre, {45, y}, {420, 76}, kInk, Color::Clear());
        words.GetComponent<Text>()->wrap = true;
        words.GetComponent<Text>()->alignment = TextAlign::Left;
        y -= 84;
    }
    AnimationManager& manager = Manager(window);
    CloseButton(panel, [&manager] { manager.CloseMenu(); });
}

void BuildMenuComplete(GameObject& overlay) {
    GameObject& window = Window(overlay, "MenuComplete", {600, 640});
    Glory(window);
    GameObject& panel = Panel(window);
    // A level ended without a star (only the developer's win key ends one so) does not count on
    // the map, and the window does not call it complete.
    Live(Label(panel, "Title", "Level complete!", 54, kCentre, {0, 230}, {520, 80}, kGold), [] {
        return LevelManager::THIS && LevelManager::THIS->stars < 1 ? "No star this time" : "Level complete!";
    });
    Stars(panel, 110, true);
    Display(Label(panel, "Score", "0", 64, kCentre, {0, -20}, {500, 80}));
    // The best score on this level, as it stands after this win: the words end and the number
    // begins at the middle, so the two read as one line whatever the number's length.
    GameObject& leadboard = Group(panel, "Leadboard", kCentre, {0, -100}, {420, 44});
    GameObject& slot = Group(leadboard, "Slot", kCentre, {}, {420, 44});
    Label(slot, "Caption", "Best score:", 28, kCentre, {-106, 0}, {200, 44}, Color::White(), kInk)
        .GetComponent<Text>()
        ->alignment = TextAlign::Right;
    Label(slot, "Score", "", 28, kCentre, {106, 0}, {200, 44}, kGold).GetComponent<Text>()->alignment =
        TextAlign::Left;
    leadboard.AddComponent<Offlineleadboard>();
    AnimationManager& manager = Manager(window);
    PushButton(panel, "Next", "button_green", "Continue", kCentre, {0, -200}, {300, 96}, [&manager] { manager.Next(); });
}

/// The level-failed window: each goal with its mark, what it asked and how far the player got, then
/// a new try of the same level or the way back to the map.
void BuildMenuFailed(GameObject& overlay) {
    GameObject& window = Window(overlay, "MenuFailed", {600, 720});
    GameObject& panel = Panel(window);
    Label(panel, "Title", "Level failed", 56, kCentre, {0, 280}, {520, 80}, kGold);
    using Words = std::string (*)(const LevelManager&);
    const struct {
        Words aim, progress;
    } marks[2] = {{GoalAimText, GoalProgressText},
                  {[](const LevelManager&) { return std::string("Score for one star"); }, ScoreProgressText}};
    const auto said = [](Words which) {
        return [which] { return LevelManager::THIS ? which(*LevelManager::THIS) : std::string(); };
    };
    // Each aim over how far it got, read from the mark on like a checklist; long aims (two kinds of
    // ingredient, two colours of long name) wrap, and the column keeps each progress close under
    // its aim, centred between the title and the buttons.
    auto& column = panel.AddComponent<WordsColumn>();
    column.middle = 74;
    column.groupGap = 40;
    for (int n = 1; n <= 2; ++n) {
        const std::string mark = std::to_string(n);
        GameObject& aim = Label(panel, "Mark" + mark, "", 28, kCentre, {48, 0}, {440, 40}, Color::White(), kInk);
        GameObject& got = Label(panel, "Progress" + mark, "", 24, kCentre, {48, 0}, {440, 40}, kGold, kInk);
        for (GameObject* words : {&aim, &got}) {
            words->GetComponent<Text>()->alignment = TextAlign::Left;
            words->GetComponent<Text>()->wrap = true;
        }
        Live(aim, said(marks[n - 1].aim));
        Live(got, said(marks[n - 1].progress));
        GameObject& check = Label(panel, "TargetCheck" + mark, "\u2714", 48, kCentre, {-220, 0}, {70, 70},
                                  Color::Bytes(120, 230, 120), kInk);
        GameObject& uncheck = Label(panel, "TargetUnCheck" + mark, "\u2718", 48, kCentre, {-220, 0}, {70, 70},
                                    Color::Bytes(240, 110, 110), kInk);
        column.groups.push_back({{&aim, &got}, {&check, &uncheck}});
    }
    AnimationManager& manager = Manager(window);
    PushButton(panel, "Retry", "button_green", "Retry", kCentre, {0, -140}, {360, 96}, [&manager] { manager.Retry(); });
    PushButton(panel, "Play", "button_blue", "Back to map", kCentre, {0, -258}, {360, 88}, [&manager] { manager.Play(); });
}

/// The help pages, opened from the pause window; closing them goes back to the level.
void BuildHelpPages(GameObject& overlay) {
    GameObject& window = Window(overlay, "Tutorial", {620, 800});
    GameObject& panel = Panel(window);
    Label(panel, "Title", "How to play", 54, kCentre, {0, 318}, {540, 80}, kGold);
    auto& pages = window.AddComponent<Tutorial>();
    BuildHelpPageContents(panel, pages);
    // The page turners keep inside the page's dashed edge, clear of the frame's rim.
    pages.back = &PushButton(panel, "Back", "button_blue", "<", kCentre, {-200, -300}, {88, 88},
                             [&pages] { pages.Back(); });
    pages.next = &PushButton(panel, "Next", "button_blue", ">", kCentre, {200, -300}, {88, 88},
                             [&pages] { pages.Next(); });
    pages.SetImage();
    AnimationManager& manager = Manager(window);
    PushButton(panel, "Close", "button_green", "Close", kCentre, {0, -300}, {240, 96}, [&manager] {
        manager.PlayTutorial();
        manager.CloseMenu();
    });
}

/// Shows its children only while the map is up: buttons that belong to the map, not to a level.
struct ShownOnMap : Behaviour {
    // Sits on the parent, which stays active, and switches only the children; if it switched its
    // own object off it would no longer be called to switch it back on. Without a controller the
    // children are hidden. The comparison keeps SetActive for real changes of state.
    void LateUpdate() override {
        const bool onMap = LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Map;
        for (GameObject* child : gameObject().children())
            if (child->activeSelf() != onMap) child->SetActive(onMap);
    }
};

/// The settings button in the map's upper right corner, under its top bar, on an overlay of its own just under the
/// windows (the profile closes everything under "CanvasGlobal" as it starts).
void BuildMapButtons() {
    GameObject& group = *GameObject::Create("MapButtons");
    auto& canvas = group.AddComponent<Canvas>();
    canvas.sortingOrder = 9;
    canvas.scaleMode = Canvas::ScaleMode::Expand;
    group.AddComponent<ShownOnMap>();
    GameObject& settings = PushButton(group, "SettingsButton", "button_settings", "", {1, 1}, {-66, -170}, {96, 96}, [] {});
    auto& events = settings.AddComponent<GUIEvents>();
    settings.GetComponent<Button>()->onClick = {[&events] { events.Settings(); }};
    KeepClearOfNotch(settings);
}

/// The end of a level that could not be saved: no continue, back to the map.
void BuildMenuGameOver(GameObject& canvas) {
    GameObject& window = Window(canvas, "MenuGameOver", {580, 460});
    GameObject& panel = Panel(window);
    Label(panel, "Title", "Game over", 60, kCentre, {0, 140}, {480, 80}, kGold);
    GameObject& words = Label(panel, "Words", "So close! Try again from the map.", 30, kCentre, {0, 20},
                              {460, 110}, Color::White(), kInk);
    words.GetComponent<Text>()->wrap = true;
    AnimationManager& manager = Manager(window);
    PushButton(panel, "Map", "button_green", "Back to map", kCentre, {0, -130}, {360, 96},
               [&manager] { manager.BackToMap(); });
}

/// Keeps a banner over the middle of the board, which a wide screen puts right of the HUD's column.
/// Its anchor moves, not its position, which its clip slides in and out.
struct OverTheBoard : Behaviour {
    void LateUpdate() override {
        const Canvas* canvas = EnclosingCanvas(gameObject());
        const auto root = canvas ? canvas->RootPlacement() : std::nullopt;
        if (!root || root->rect.size.x <= 0) return;
        const float x = 0.5f + level_layout::LayOut(root->rect.size).board.centre().x / root->rect.size.x;
        RectTransform& layout = RectTransform::Of(gameObject());
        if (layout.anchorMin.x != x) layout.SetAnchor({x, kBannerHeight});
    }
};

/// A banner of the level screen: a ribbon with words. One that hides itself has a behaviour, and a
/// clip that slides it in and out and then asks the behaviour to hide it; one that its caller hides
/// just stands, since an end of clip would call a behaviour it does not have.
GameObject& Banner(GameObject& canvas, std::string name, std::string words, bool hidesItself) {
    GameObject& banner = Picture(canvas, std::move(name), "window_ribbon", {0.5f, kBannerHeight}, {}, {640, 150});
    banner.AddComponent<OverTheBoard>();
    banner.GetComponent<Image>()->preserveAspect = false;
    Label(banner, "Text", std::move(words), 52, kCentre, {0, 8}, {600, 90}, kGold);
    // Closed before its behaviour joins: an open banner would wake the behaviour at once, and its
    // first opening would sound before it is told not to.
    banner.SetActive(false);
    if (hidesItself) {
        banner.AddComponent<AnimationManager>().PlayOnEnable = false;
        clips::AnimateWindow(banner);
    }
    return banner;
}

}  // namespace

void BuildGlobalWindows(GameObject& canvasGlobal) {
    BuildMenuPlay(canvasGlobal);
    BuildMenuPause(canvasGlobal);
    BuildSettings(canvasGlobal);
    BuildBoostInfo(canvasGlobal);
    BuildMenuComplete(canvasGlobal);
    BuildMenuFailed(canvasGlobal);
    BuildShopWindows(canvasGlobal);
    BuildHelpPages(canvasGlobal);
    BuildNoticeToast(canvasGlobal);
    BuildMapButtons();
}

void BuildLevelWindows(GameObject& canvas) {
    GameObject& prePlay = Window(canvas, "PrePlay", {620, 440}, false);
    GameObject& panel = Panel(prePlay);
    // Reads the level number from the controller, unlike the title of "MenuPlay", which reads the
    // store: this window belongs to the level that is loaded.
    Live(Label(panel, "Title", "", 52, kCentre, {0, 150}, {520, 80}, kGold), [] {
        return LevelManager::THIS ? "Level " + std::to_string(LevelManager::THIS->currentLevel) : std::string();
    });
    GoalDisplay(panel, 40);
    BuildMenuGameOver(canvas);
    Banner(canvas, "NoMoreMatches", "No more moves!", true);
    Banner(canvas, "CompleteLabel", "Complete!", true);
    // The false leaves hiding this banner to its caller; the two above hide themselves.
    Banner(canvas, "PreCompleteBanner", "Well done!", false);
}

void RegisterRatePrompt(Scene& scene) {
    scene.RegisterTemplate("Prefabs/Rate", [](GameObject& root) {
        RectTransform::Of(root).FillParent();
        Backdrop(root);
        GameObject& panel = Picture(root, "Image", "window_frame", kCentre, {}, {580, 420});
        panel.GetComponent<Image>()->preserveAspect = false;
        Label(panel, "Title", "Enjoying Tessera?", 46, kCentre, {0, 120}, {500, 70}, kGold);
        Label(panel, "Ask", "A rating helps a lot.", 30, kCentre, {0, 40}, {520, 60});
        AnimationManager& manager = root.AddComponent<AnimationManager>();
        PushButton(panel, "GoRate", "button_green", "Rate", kCentre, {-120, -110}, {200, 86}, [&manager] {
            manager.GoRate();
            manager.CloseMenu();
        });
        PushButton(panel, "Later", "button_blue", "Later", kCentre, {120, -110}, {200, 86},
                   [&manager] { manager.CloseMenu(); });
        clips::AnimateWindow(root);
        // Made closed: a prompt made open would open as it is made, swish and all, and close again
        // before the player could see it.
        root.SetActive(false);
    });
}

}  // namespace tessera
