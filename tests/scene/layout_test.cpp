// Every window, the level screen, the map and the title at the screen shapes the game is played on:
// each widget lies inside the screen and inside its own panel, no text is wider (or taller) than
// its frame, no two labels of one window overlap, no two buttons on the screen overlap (a window's
// close button over the pause button under it), and every button is big enough for a finger on the
// device of that shape. Geometry only: no pixels are read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "level/level_manager.h"
#include "kit/windows.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/scene.h"
#include "platform/sdl/font_metrics.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "platform/text_metrics.h"
#include "platform/widget.h"
#include "scene/title_scene.h"
#include "scene/ui_kit.h"
#include "tools/scenario_game.h"
#include "tools/window_shot.h"

namespace tessera {
namespace {

struct Shape {
    const char* name;
    int width, height;
    float pixelsPerMm;  ///< of a typical device of that shape
};

// The densities: a 5" phone (62 mm across), 5.5" to 6.5" phones (65 to 69 mm across), a 9.7"
// tablet (148 mm across its short side) and a 15.6" laptop (344 mm across).
constexpr Shape kShapes[] = {
    {"phone 9:16 small", 720, 1280, 11.6f}, {"phone 9:16", 1080, 1920, 15.8f}, {"phone 9:19.5", 1080, 2340, 15.8f},
    {"phone 9:20", 1080, 2400, 15.9f},      {"phone 9:21", 1080, 2520, 16.6f}, {"tablet 3:4", 1536, 2048, 10.4f},
    {"tablet 4:3", 2048, 1536, 10.4f},      {"desktop 16:9", 1920, 1080, 5.6f},
};

// The least a finger can press surely: 7 mm, the side of the smallest touch targets platform
// guidelines allow (44 points on a phone).
constexpr float kFingerMm = 7;
// Lines of the game's font stand this many font sizes apart.
constexpr float kLineHeight = 1.17f;
// Also used as the smallest overlap that counts, so widgets that merely touch after rounding are
// not reported.
constexpr float kSlack = 1.5f;  // pixels of rounding a layout may take

struct Box {
    Vec2 min, max;
    // Boxes overlap when they cross by more than the slack on both axes. With a slack of 1.5,
    // spans of 0 to 100 and 99 to 200 pass as neighbours, while 0 to 100 and 98 to 200 cross.
    bool Overlaps(const Box& o, float slack) const {
        return min.x + slack < o.max.x && o.min.x + slack < max.x && min.y + slack < o.max.y && o.min.y + slack < max.y;
    }
};

std::string PathOf(const GameObject& o) {
    return o.parent() ? PathOf(*o.parent()) + "/" + o.name : o.name;
}

// The upright box around a placed widget. All four corners go through the frame, since two
// opposite ones would not give the extent of a widget that is turned. The box starts inside out,
// so the first corner sets every side.
Box ScreenBox(const WidgetPlacement& at) {
    Box box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    const Vec2 corners[] = {at.rect.min, at.rect.min + Vec2{at.rect.size.x, 0}, at.rect.min + Vec2{0, at.rect.size.y},
                            at.rect.min + at.rect.size};
    for (Vec2 c : corners) {
        Vec2 p = at.frame.Apply(c);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

// The search starts at the parent, so a Button on the object itself does not count.
bool InsideButton(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (p->GetComponent<Button>()) return true;
    return false;
}

bool IsOpen(const GameObject& o) { return o.activeInHierarchy() && !o.destroyed(); }

bool IsWithin(const Box& inner, const Box& outer) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

bool HasSprite(const GameObject& o, std::initializer_list<std::string_view> names) {
    const auto* image = o.GetComponent<Image>();
    if (!image || !image->sprite || !image->enabled()) return false;
    return std::find(names.begin(), names.end(), image->sprite->name) != names.end();
}

/// The panel a widget is laid out on: the nearest window frame, title ribbon, or HUD plate or bar
/// above it; for a part standing beside a window's panel (the continue offer's buttons), that
/// panel. Null for a widget on no panel.
const GameObject* OwnPanel(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent()) {
        if (HasSprite(*p, {"window_frame", "window_ribbon", "hud_panel"})) return p;
        if (const GameObject* frame = p->FindChild("Image"); frame && HasSprite(*frame, {"window_frame"})) return frame;
    }
    return nullptr;
}

/// The cream page inside a window's frame, as window_frame.svg draws it: the frame's rim is a
/// twentieth of its width at the sides, 30 of 700 at the top and 42 of 700 at the bottom.
Box PageOf(const Box& frame) {
    const Vec2 size = frame.max - frame.min;
    return {{frame.min.x + size.x * 0.05f, frame.min.y + size.y * 42 / 700}, {frame.max.x - size.x * 0.05f, frame.max.y - size.y * 30 / 700}};
}

/// Whether `o` lies on the page of the window frame `panel` itself, not on a picture over it.
bool OnPage(const GameObject& o, const GameObject& panel) {
    if (!HasSprite(panel, {"window_frame"}) || InsideButton(o)) return false;
    for (const GameObject* p = o.parent(); p && p != &panel; p = p->parent())
        if (const auto* image = p->GetComponent<Image>(); image && image->color.a > 0) return false;
    return true;
}

bool IsAncestor(const GameObject& a, const GameObject& b) {
    for (const GameObject* p = b.parent(); p; p = p->parent())
        if (p == &a) return true;
    return false;
}

/// How high a window is drawn: its overlay's order, then its place among the overlay's windows.
/// Anything outside a window lies under every window.
std::pair<int, int> WindowRank(const GameObject* o) {
    for (; o && o->parent(); o = o->parent()) {
        const auto* overlay = o->parent()->GetComponent<Canvas>();
        if (!overlay || !o->FindChild("Image")) continue;
        const auto& siblings = o->parent()->children();
        const auto at = std::find(siblings.begin(), siblings.end(), o) - siblings.begin();
        return {overlay->sortingOrder, int(at)};
    }
    return {-1000, 0};
}

/// No two buttons shown anywhere on the screen overlap, whichever overlays they are on: a window's
/// button over one of the screen under it is pressed where the player aimed at the other. A
/// button under the panel of a window opened over its own is hidden, not shown.
void CheckButtonsApart(const Shape& shape, const std::string& what) {
    std::vector<std::pair<std::pair<int, int>, Box>> panels;
    for (const GameObject* o : Engine::Get().scene().objects())
        if (o && IsOpen(*o) && o->name == "Image" && HasSprite(*o, {"window_frame"}))
            if (const auto placed = PlacementOf(*o)) panels.push_back({WindowRank(o), ScreenBox(*placed)});
    auto hidden = [&](const GameObject& o, const Box& box) {
        const auto rank = WindowRank(&o);
        return std::any_of(panels.begin(), panels.end(),
                           [&](const auto& panel) { return panel.first > rank && IsWithin(box, panel.second); });
    };
    std::vector<std::pair<const GameObject*, Box>> buttons;
    for (const GameObject* o : Engine::Get().scene().objects()) {
        if (!o || !IsOpen(*o)) continue;
        const auto* button = o->GetComponent<Button>();
        const auto placed = button && button->enabled() ? PlacementOf(*o) : std::nullopt;
        if (placed && !hidden(*o, ScreenBox(*placed))) buttons.push_back({o, ScreenBox(*placed)});
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const GameObject& a = *buttons[i].first;
            const GameObject& b = *buttons[j].first;
            if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
            EXPECT_FALSE(buttons[i].second.Overlaps(buttons[j].second, kSlack))
                << what << " at " << shape.name << ": the button " << PathOf(a) << " overlaps the button " << PathOf(b);
        }
}

/// `root` and every object shown under it, each parent before its children.
std::vector<const GameObject*> ShownUnder(const GameObject& root) {
    std::vector<const GameObject*> shown, pending{&root};
    while (!pending.empty()) {
        const GameObject* o = pending.back();
        pending.pop_back();
        if (!IsOpen(*o)) continue;
        shown.push_back(o);
        for (const GameObject* child : o->children()) pending.push_back(child);
    }
    return shown;
}

/// Checks one window (or screen) as it stands; every fault is reported with its object's path.
void CheckLaidOut(const GameObject& root, const Shape& shape, const std::string& what) {
    std::vector<std::pair<const GameObject*, Box>> touchables;  // buttons and the labels outside them
    for (const GameObject* o : ShownUnder(root)) {
        auto placed = PlacementOf(*o);
        const auto* widget = o->GetComponent<Widget>();
        if (!placed || !widget || !widget->enabled()) continue;
        const Box box = ScreenBox(*placed);
        const std::string where = what + " at " + shape.name + ": " + PathOf(*o);
        const bool touchable = o->GetComponent<Button>() || dynamic_cast<const Text*>(widget);
        const GameObject* panel = touchable ? OwnPanel(*o) : nullptr;
        if (const auto panelPlaced = panel ? PlacementOf(*panel) : std::nullopt) {
            // A close button sits on the frame's corner; everything else of a window on its page.
            const Box frame = ScreenBox(*panelPlaced);
            const bool onPage = HasSprite(*panel, {"window_frame"}) && o->name != "Close";
            EXPECT_TRUE(IsWithin(box, onPage ? PageOf(frame) : frame)) << where << " reaches out of its panel " << PathOf(*panel);
        }
        // Rays of light and flying sparkles go past the edges by design; whatever holds words or
        // takes a press may not.
        const bool decoration = o->tag == ui_kit::kDecorationTag && !widget->raycastTarget;
        EXPECT_TRUE(decoration || (box.min.x >= -kSlack && box.min.y >= -kSlack && box.max.x <= float(shape.width) + kSlack &&
                                   box.max.y <= float(shape.height) + kSlack))
            << where << " reaches past the screen (" << box.min.x << "," << box.min.y << " to " << box.max.x << ","
            << box.max.y << ")";
        if (const auto* text = dynamic_cast<const Text*>(widget); text && panel && OnPage(*o, *panel)) {
            EXPECT_FALSE(text->color == Color::White()) << where << ": white words on a cream page";
        }
        if (const auto* text = dynamic_cast<const Text*>(widget); text && !text->text.empty()) {
            const float width = placed->rect.size.x;
            const std::string& shown = text->ShownText(width);
            const float needed = TextWidth(shown, text->fontSize, text->face) + 2 * text->outlineWidth;
            EXPECT_LE(needed, width + kSlack) << where << ": \"" << shown << "\" is wider than its frame";
            const float lines = float(std::count(shown.begin(), shown.end(), '\n') + 1);
            EXPECT_LE(lines * text->fontSize * kLineHeight, placed->rect.size.y * 1.1f + kSlack)
                << where << ": \"" << shown << "\" is taller than its frame";
            if (!InsideButton(*o)) touchables.push_back({o, box});
        }
        if (const auto* button = o->GetComponent<Button>(); button && button->enabled()) {
            const float smallest = std::min(box.max.x - box.min.x, box.max.y - box.min.y);
            EXPECT_GE(smallest, kFingerMm * shape.pixelsPerMm - kSlack)
                << where << " is too small to press: " << smallest << " pixels";
            touchables.push_back({o, box});
        }
    }
    for (size_t i = 0; i < touchables.size(); ++i)
        for (size_t j = i + 1; j < touchables.size(); ++j) {
            const GameObject* a = touchables[i].first;
            const GameObject* b = touchables[j].first;
            if (a->parent() != b->parent()) continue;  // a label on its own panel sits over that panel
            EXPECT_FALSE(touchables[i].second.Overlaps(touchables[j].second, kSlack))
                << what << " at " << shape.name << ": " << PathOf(*a) << " overlaps " << PathOf(*b);
        }
}

Box BoxOf(const char* path) {
    const GameObject* o = GameObject::Find(path);
    EXPECT_TRUE(o) << path;
    auto placed = o ? PlacementOf(*o) : std::nullopt;
    return placed ? ScreenBox(*placed) : Box{};
}

/// Every window the scene holds, under either overlay, by name.
std::vector<std::string> EveryWindow() {
    // Starts from the reachable windows and adds children of the overlays that look like windows:
    // no widget of their own, but an "Image" child. The set drops names found both ways.
    std::set<std::string> names(ReachableWindows().begin(), ReachableWindows().end());
    for (std::string_view overlay : {kCanvasGlobal, kCanvas})
        if (const GameObject* root = GameObject::Find(overlay))
            for (const GameObject* child : root->children())
                if (child->GetComponent<Widget>() == nullptr && child->children().size() > 0 &&
                    child->FindChild("Image"))
                    names.insert(child->name);
    return {names.begin(), names.end()};
}

// Each test below runs once for each entry of kShapes.
class Layout : public ::testing::TestWithParam<Shape> {};

TEST_P(Layout, EveryWindowFitsTheScreen) {
    const Shape shape = GetParam();
    std::vector<std::string> windows;
    {
        ScenarioGame survey(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
        ASSERT_EQ(survey.Start(), "");
        windows = EveryWindow();
    }
    for (const std::string& name : windows) {
        ScenarioGame game(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
        ASSERT_EQ(game.Start(), "");
        const std::string shown = ShowWindow(game, name, 1);
        ASSERT_EQ(shown, "") << name << " at " << shape.name;
        const GameObject& window = *FindWindowAnywhere(name);
        CheckLaidOut(window, shape, name);
        CheckButtonsApart(shape, name);
        // Over a level, a window or banner leaves the HUD in view: it lies over the board's side.
        const GameObject* panel = window.GetComponent<Image>() ? &window : window.FindChild("Image");
        const GameObject* hud = GameObject::Find("Level/Canvas/Column");
        if (!panel || !hud || !IsOpen(*hud) || !PlacementOf(*panel)) continue;
        for (const char* part : {"TopBar", "Pause", "Boosts"}) {
            const std::string path = std::string("Level/Canvas/Column/") + part;
            EXPECT_FALSE(ScreenBox(*PlacementOf(*panel)).Overlaps(BoxOf(path.c_str()), kSlack))
                << name << " at " << shape.name << " covers " << path;
        }
    }
}

TEST_P(Layout, LevelScreenFitsTheScreen) {
    const Shape shape = GetParam();
    ScenarioGame game(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
    ASSERT_EQ(game.Start(), "");
    ASSERT_EQ(game.Open(1), "");
    game.Wait(0.5);
    CheckLaidOut(*GameObject::Find("Level/Canvas"), shape, "the level screen");
    CheckButtonsApart(shape, "the level screen");
}

TEST_P(Layout, MapScreenFitsTheScreen) {
    const Shape shape = GetParam();
    ScenarioGame game(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
    ASSERT_EQ(game.Start(), "");
    game.Wait(0.5);
    CheckLaidOut(*GameObject::Find("LevelsMap/MapHud"), shape, "the map");
    CheckLaidOut(*GameObject::Find("MapButtons"), shape, "the map");
    CheckButtonsApart(shape, "the map");
}

/// Where the board's cells are drawn in the last frame, screen pixels.
Box DrawnCells(ScenarioGame& game, int& count) {
    Box cells{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    count = 0;
    for (const DrawCommand& c : game.engine().lastFrame().commands()) {
        if (!c.sprite || c.sprite->name.rfind("cell_", 0) != 0) continue;
        ++count;
        cells.min = {std::min(cells.min.x, c.center.x - c.size.x / 2), std::min(cells.min.y, c.center.y - c.size.y / 2)};
        cells.max = {std::max(cells.max.x, c.center.x + c.size.x / 2), std::max(cells.max.y, c.center.y + c.size.y / 2)};
    }
    return cells;
}

// The smallest board and the widest one stand whole on the screen, clear of the HUD and the boost
// bar; the wide one stands large, and the small one uses the room it has: on a phone its cells are
// drawn larger.
TEST_P(Layout, TheBoardStandsWholeBesideTheHud) {
    const Shape shape = GetParam();
    float cellOf[2] = {};
    const int levels[2] = {1, 12};  // 6 x 6 and 9 x 9
    for (int i = 0; i < 2; ++i) {
        ScenarioGame game(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
        ASSERT_EQ(game.Start(), "");
        game.Key(Key::U);  // every level open
        game.Wait(0.1);
        ASSERT_EQ(game.Open(levels[i]), "");
        game.Wait(0.5);
        int count = 0;
        const Box cells = DrawnCells(game, count);
        const std::string where = std::string(shape.name) + ", level " + std::to_string(levels[i]);
        ASSERT_GT(count, 0) << where;
        cellOf[i] = (cells.max.x - cells.min.x) / (i == 0 ? 6 : 9);
        EXPECT_TRUE(cells.min.x >= 0 && cells.min.y >= 0 && cells.max.x <= float(shape.width) &&
                    cells.max.y <= float(shape.height))
            << where << ": the board reaches past the screen";
        for (const char* part : {"Level/Canvas/Column/TopBar", "Level/Canvas/Column/Pause", "Level/Canvas/Column/Boosts"})
            EXPECT_FALSE(cells.Overlaps(BoxOf(part), 0)) << where << ": the board lies under " << part;
    }
    // The widest board stands large on every shape: a landscape screen gives it its height, not a
    // phone-wide strip of its width.
    const float shorter = float(std::min(shape.width, shape.height));
    EXPECT_GE(cellOf[1] * 9, shorter * 2 / 3) << shape.name;
    // Up to the largest comfortable cell, which a desktop's 9 x 9 board already has.
    EXPECT_GE(cellOf[0] + kSlack, cellOf[1]) << shape.name;
    if (shape.height > shape.width) {
        EXPECT_GT(cellOf[0], cellOf[1] * 1.2f) << shape.name;
    }
}

// The biggest numbers the profile keeps (a hoard of gems, a stock of boosts) and a score past the
// highest star stay inside their plates and badges, on the map and in a level.
TEST_P(Layout, CountersHoldTheirLargestValues) {
    const Shape shape = GetParam();
    ScenarioGame game(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
    ASSERT_EQ(game.Store("Gems=100000000 ExtraMoves=9999 Bomb=9999 Random_color=9999 Hand=9999 Packages=9999"), "");
    ASSERT_EQ(game.Start(), "");
    game.Wait(0.5);
    CheckLaidOut(*GameObject::Find("LevelsMap/MapHud"), shape, "the map's top bar");
    ASSERT_EQ(game.Open(1), "");
    game.Wait(0.5);
    LevelManager::Score = 99'999'999;
    game.Wait(0.1);
    CheckLaidOut(*GameObject::Find("Level/Canvas"), shape, "the level screen");
}

// The map opens with no marker's button under the plates of its top bar, where it could be
// neither read nor pressed.
TEST_P(Layout, MapMarkersOpenClearOfTheTopBar) {
    const Shape shape = GetParam();
    ScenarioGame game(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
    ASSERT_EQ(game.Start(), "");
    game.Wait(0.5);
    const Box plates[] = {BoxOf("LevelsMap/MapHud/TopBar/LifesPlate"), BoxOf("LevelsMap/MapHud/TopBar/GemsPlate")};
    int markers = 0;
    for (const DrawCommand& c : game.engine().lastFrame().commands()) {
        if (!c.sprite || c.sprite->name.rfind("map_marker", 0) != 0) continue;
        ++markers;
        const Box button{c.center - c.size * 0.5f, c.center + c.size * 0.5f};
        for (const Box& plate : plates)
            EXPECT_FALSE(button.Overlaps(plate, kSlack))
                << shape.name << ": a marker at " << c.center.x << "," << c.center.y << " lies under a plate";
    }
    EXPECT_GT(markers, 3) << shape.name;
}

TEST_P(Layout, TitleFitsTheScreen) {
    const Shape shape = GetParam();
    Engine engine(EngineConfig{.screenWidth = shape.width, .screenHeight = shape.height, .assetRoot = TESSERA_SOURCE_ASSETS});
    std::string error;
    ASSERT_TRUE(InstallFontMetrics(TESSERA_SOURCE_ASSETS, error)) << error;
    std::vector<std::string> errors;
    engine.sprites().LoadFolder(std::filesystem::path(TESSERA_SOURCE_ASSETS) / "sprites", errors);
    RegisterTitleScene(engine.scene(), [] {});
    engine.scene().BuildSceneNow("title");
    engine.Frame(1.0 / 60);
    CheckLaidOut(*GameObject::Find("CanvasGlobal"), shape, "the title");
    CheckButtonsApart(shape, "the title");
    // The crest, the line under it, the pieces and the Play button each stand clear of the others,
    // the pieces clear of one another too.
    std::vector<std::pair<std::string, Box>> parts;
    for (const char* path : {"CanvasGlobal/Logo", "CanvasGlobal/Subtitle", "CanvasGlobal/Play"}) parts.push_back({path, BoxOf(path)});
    for (const DrawCommand& c : engine.lastFrame().commands())
        if (c.sprite && c.sprite->name.rfind("item_", 0) == 0)
            parts.push_back({c.sprite->name, {c.center - c.size * 0.5f, c.center + c.size * 0.5f}});
    ASSERT_EQ(parts.size(), 9u) << shape.name;
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second, kSlack))
                << "the title at " << shape.name << ": " << parts[i].first << " overlaps " << parts[j].first;
}

/// Where the words of a centred label are drawn, screen pixels: its frame narrowed to the words.
Box InkOf(const GameObject& label) {
    const auto placed = PlacementOf(label);
    const auto* text = label.GetComponent<Text>();
    if (!placed || !text) return {};
    const Box frame = ScreenBox(*placed);
    const float perPixel = (frame.max.x - frame.min.x) / placed->rect.size.x;
    const float width = (TextWidth(text->ShownText(placed->rect.size.x), text->fontSize, text->face) + 2 * text->outlineWidth) * perPixel;
    const float middle = (frame.min.x + frame.max.x) / 2;
    return {{middle - width / 2, frame.min.y}, {middle + width / 2, frame.max.y}};
}

/// A label's font size on the screen, pixels.
float ShownFontSize(const GameObject& label) {
    const auto placed = PlacementOf(label);
    const Box frame = placed ? ScreenBox(*placed) : Box{};
    return placed ? label.GetComponent<Text>()->fontSize * (frame.max.y - frame.min.y) / placed->rect.size.y : 0;
}

struct ShownGoal {
    std::string path;
    Box picture, count;
    std::string number;
    float fontSize;
};

/// The goals a goal display shows, left to right: each a picture with its count on a label.
std::vector<ShownGoal> ShownGoals(const GameObject& display) {
    std::vector<ShownGoal> goals;
    for (const GameObject* o : ShownUnder(display)) {
        if (!o->GetComponent<Image>() || o->children().size() != 1 || !o->children()[0]->GetComponent<Text>()) continue;
        const GameObject& label = *o->children()[0];
        goals.push_back({PathOf(*o), ScreenBox(*PlacementOf(*o)), InkOf(label), label.GetComponent<Text>()->text,
                         ShownFontSize(label)});
    }
    std::sort(goals.begin(), goals.end(), [](const auto& a, const auto& b) { return a.picture.min.x < b.picture.min.x; });
    return goals;
}

/// Each goal of `display` shows its picture and its count apart from every other goal's, as large
/// as the `smallest` words of its panel, clear of `others` (the words beside the display); the
/// counts read, left to right, `numbers`.
void CheckGoalsApart(const GameObject& display, const std::vector<std::string>& numbers, const GameObject& smallestWords,
                     const std::vector<Box>& others, const std::string& where) {
    const std::vector<ShownGoal> goals = ShownGoals(display);
    std::vector<std::string> shown;
    for (const ShownGoal& goal : goals) shown.push_back(goal.number);
    EXPECT_EQ(shown, numbers) << where;
    const float smallest = ShownFontSize(smallestWords);
    for (size_t i = 0; i < goals.size(); ++i) {
        EXPECT_GE(goals[i].fontSize + 0.5f, smallest) << where << ": the count of " << goals[i].path << " is too small to read";
        for (const Box& other : others) {
            EXPECT_FALSE(goals[i].picture.Overlaps(other, kSlack)) << where << ": " << goals[i].path << " lies under words beside it";
            EXPECT_FALSE(goals[i].count.Overlaps(other, kSlack)) << where << ": the count of " << goals[i].path << " lies under words beside it";
        }
        for (size_t j = 0; j < goals.size(); ++j) {
            if (i == j) continue;
            EXPECT_FALSE(goals[i].count.Overlaps(goals[j].count, kSlack) || goals[i].count.Overlaps(goals[j].picture, kSlack))
                << where << ": the count of " << goals[i].path << " lies over " << goals[j].path;
            EXPECT_FALSE(goals[i].picture.Overlaps(goals[j].picture, kSlack)) << where << ": " << goals[i].path << " lies over " << goals[j].path;
        }
    }
}

// A collect or ingredient level whose cells also have block layers shows the blocks to clear beside
// its goal pieces; each count stands apart and reads, in the pre-level window and in the level,
// from the smallest counts to the largest a level file allows (two slots of 999 and a 9 x 11 board
// of double blocks, two slots of one colour merged into 1998).
TEST_P(Layout, EveryGoalCountStandsApartBesideTheBlocks) {
    const Shape shape = GetParam();
    const std::vector<std::string> numbers[] = {
        {"12", "15", "22"}, {"9", "10"}, {"999", "999", "7"}, {"999", "999", "198"}, {"1998", "198"}};
    for (int level = 1; level <= 5; ++level) {
        const std::string where = std::string(shape.name) + ", level " + std::to_string(level);
        ScenarioGame game(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
        ASSERT_EQ(game.Levels(std::string(TESSERA_TEST_DATA) + "/scenarios/levels/goal_mix"), "");
        ASSERT_EQ(game.Start(), "");
        game.Key(Key::U);  // every level open
        game.Wait(0.1);
        ASSERT_EQ(game.Marker(level), "") << where;
        game.Wait(1);
        const GameObject* window = GameObject::Find("CanvasGlobal/MenuPlay/Image/Goals");
        ASSERT_TRUE(window && IsOpen(*window)) << where;
        CheckGoalsApart(*window, numbers[level - 1], *window->parent()->FindChild("BestScore"), {},
                        where + ", the pre-level window");
        ASSERT_EQ(game.Click("CanvasGlobal/MenuPlay/Image/Play"), "") << where;
        game.Wait(4);
        ASSERT_EQ(LevelManager::THIS->gameStatus(), GameState::Playing) << where;
        const GameObject& bar = *GameObject::Find("Level/Canvas/Column/TopBar");
        CheckLaidOut(bar, shape, where);
        CheckGoalsApart(*bar.FindChild("Goals"), numbers[level - 1], *bar.FindChild("LevelCaption"),
                        {InkOf(*bar.FindChild("Limit")), InkOf(*bar.FindChild("LimitCaption"))}, where + ", the level");
    }
}

// The failed level's window says each goal and how far it got in words that stay on its page, for
// the longest words a level file makes: two ingredient slots of 999, two colour slots of 999 with
// the longest names, two slots merged.
TEST_P(Layout, TheFailedWindowHoldsTheLongestGoals) {
    const Shape shape = GetParam();
    for (int level : {3, 4, 5}) {
        ScenarioGame game(TESSERA_SOURCE_ASSETS, shape.width, shape.height);
        ASSERT_EQ(game.Levels(std::string(TESSERA_TEST_DATA) + "/scenarios/levels/goal_mix"), "");
        ASSERT_EQ(game.Start(), "");
        game.Key(Key::U);  // every level open
        game.Wait(0.1);
        ASSERT_EQ(ShowWindow(game, "MenuFailed", level), "") << shape.name << ", level " << level;
        CheckLaidOut(*FindWindowAnywhere("MenuFailed"), shape, "MenuFailed, level " + std::to_string(level));
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so "phone 9:16" becomes
// "phone_9_16". The results must stay distinct, since duplicate names are rejected.
INSTANTIATE_TEST_SUITE_P(Shapes, Layout, ::testing::ValuesIn(kShapes), [](const auto& shape) {
    std::string name = shape.param.name;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

}  // namespace
}  // namespace tessera
